#pragma once
// The keys of the program as an HTML table, read from the actions themselves
// (every menu item and window action that has a text and a key), so the list
// follows whatever keys the menus carry, followed by the keys that work
// without a menu item (menu bar, focus, buttons). Key names come from Qt in
// the current language ("Espace", "Droite" in French).

#include <QCoreApplication>
#include <QKeySequence>
#include <QList>
#include <QString>

class QMenuBar;
class QWidget;

class ShortcutList {
    Q_DECLARE_TR_FUNCTIONS(ShortcutList)

public:
    struct Row {
        QString keys; // "P or Pause"
        QString what; // "Animation › Pause / Resume"
    };

    // The rows of the list, with key names in `format`: NativeText for the
    // page shown, PortableText for the manual page and the README, whose
    // tables are checked against these rows.
    static QList<Row> rows(const QMenuBar* bar, const QWidget* window,
                           QKeySequence::SequenceFormat format = QKeySequence::NativeText);
    static QString html(const QMenuBar* bar, const QWidget* window);
};
