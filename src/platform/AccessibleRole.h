#pragma once
// The role a screen reader is told for a widget that draws what it shows (the
// lesson's animation, a diagram) or for a window that is a plain QWidget:
// without it, Qt reports such a widget as a "client" area, which screen
// readers speak as an anonymous filler.

#include <QAccessible>

class QWidget;

namespace AccessibleRole {

// Call before the widget is shown (before any screen reader asks for it).
void set(QWidget* widget, QAccessible::Role role);

} // namespace AccessibleRole
