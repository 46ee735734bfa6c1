#pragma once
// "Mode présentation" (F5, in "Affichage"): the stage alone for a class with
// a clicker. Full screen with the stage fitted, the menu bar and the status
// bar hidden (each comes back while the pointer rests at its edge of the
// screen), the spacetime diagram beside the stage if it is open (its plot
// alone). A clicker's "next" (Page Down) presses the lesson button the lesson
// waits on when one is shown, and otherwise moves a second forward; "back"
// (Page Up) moves a second back. Esc or F5 leaves, giving back what was there before.

#include <QList>
#include <QObject>
#include <QPoint>

class ClassroomMenus;
class CommandButton;
class MainForm;
class QAction;
class QTimer;

class PresentationMode : public QObject {
    Q_OBJECT
public:
    explicit PresentationMode(MainForm& main);
    ~PresentationMode() override;

    // The checkable menu item; checked while the mode is on.
    QAction* action() const { return m_action; }
    bool active() const { return m_active; }
    void setActive(bool on);

    // The lesson button "next" presses now, or nullptr: only between lessons.
    CommandButton* waitingButton() const;

    // Shows the menu bar or the status bar while the pointer (in the window's
    // coordinates) is at their edge, or on them once shown.
    void pointerAt(const QPoint& inWindow);

private:
    void enter();
    void leave();
    void placeDiagram();
    void pollPointer();

    MainForm& m_main;
    ClassroomMenus& m_menus;
    QAction* m_action;
    QAction* m_leave;
    QTimer* m_pointer;
    bool m_active = false;
    bool m_wasFullScreen = false;
    QList<QAction*> m_lent; // menu actions given to the window while the menu bar is hidden
};
