#pragma once
// Why a command is greyed, told to screen readers as its description, not
// only in a tooltip the pointer must hover: a menu item's (through an
// accessible interface of our own for the items that have a reason) and a
// button's or any control's (its accessible description). The reason is said
// only while the item is disabled.

#include <QString>

class QAction;
class QWidget;

namespace GreyedReason {

// The reason `action` is disabled; an empty text removes it. Call when its
// state changes (the description follows the action's enabled state).
void set(QAction* action, const QString& reason);
QString of(const QAction* action);

// The same for a control: while it is disabled its accessible description is
// the reason; enabled, it has none of its own again.
void set(QWidget* widget, const QString& reason);

// What a screen reader is told as the menu item's description: the reason
// while disabled, else nothing.
QString description(const QAction* action);

} // namespace GreyedReason
