#include "shell/PresentationMode.h"

#include "diagram/DiagramDock.h"
#include "platform/CommandButton.h"
#include "platform/GreyedReason.h"
#include "shell/ClassroomMenus.h"
#include "shell/MainForm.h"
#include "timeline/TimelineActions.h"

#include <QAction>
#include <QCursor>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace {

constexpr int EdgePixels = 3;       // how near the screen's edge the pointer must rest
constexpr int PointerCheckMs = 150; // how often it is looked at

// Every action of the menus that has keys (a hidden menu bar takes its
// menus' keys with it).
void keyedActions(const QMenu* menu, QList<QAction*>& out)
{
    // An entry that opens a submenu is searched in turn and is not itself listed.
    for (QAction* action : menu->actions()) {
        if (action->menu())
            keyedActions(action->menu(), out);
        else if (!action->shortcuts().isEmpty())
            out << action;
    }
}

} // namespace

PresentationMode::PresentationMode(MainForm& main)
    : m_main(main)
    , m_menus(*main.classroom)
    , m_action(new QAction(tr("Mode présentation"), this))
    , m_leave(new QAction(tr("Quitter le mode présentation"), main.form.window()))
    , m_pointer(new QTimer(this))
{
    QMainWindow* window = m_main.form.window();
    m_action->setShortcut(Qt::Key_F5);
    m_action->setCheckable(true);
    // Listens to triggered, which setChecked() does not emit, so setActive() can correct the check
    // mark without calling itself again.
    connect(m_action, &QAction::triggered, this, [this](bool on) { setActive(on); });
    // In "Affichage", after "Plein écran".
    QMenu* view = m_menus.viewMenu();
    const QList<QAction*> items = view->actions();
    // If "Plein écran" is the last entry there is no follower, and the null pointer makes
    // insertAction() append.
    const qsizetype full = items.indexOf(m_menus.fullScreenAction());
    view->insertAction(full + 1 < items.size() ? items.at(full + 1) : nullptr, m_action);

    m_leave->setShortcut(Qt::Key_Escape);
    m_leave->setEnabled(false);
    connect(m_leave, &QAction::triggered, this, [this] { setActive(false); });
    // Held by the window as well as created for it, so Esc works while the menu bar is hidden.
    window->addAction(m_leave);

    // Leaving full screen by its own command leaves the mode too.
    connect(m_menus.fullScreenAction(), &QAction::triggered, this, [this](bool on) {
        // Full screen is being given up, so the earlier state is forgotten; otherwise leave()
        // would keep it and enable its Esc again.
        if (!on && m_active) {
            m_wasFullScreen = false;
            setActive(false);
        }
    });

    m_main.timelineActions->onSecondForward([this] {
        CommandButton* button = m_active ? waitingButton() : nullptr;
        if (!button)
            return false;
        button->widget()->click();
        return true;
    });

    m_pointer->setInterval(PointerCheckMs);
    connect(m_pointer, &QTimer::timeout, this, [this] { pollPointer(); });
}

PresentationMode::~PresentationMode()
{
    // The callback captures this object and must not remain once it is gone.
    m_main.timelineActions->onSecondForward(nullptr);
}

void PresentationMode::setActive(bool on)
{
    if (on != m_active) {
        if (on)
            enter();
        else
            leave();
    }
    // Runs even without a change: after Esc the check mark would otherwise still show the mode as
    // on.
    m_action->setChecked(m_active);
}

void PresentationMode::enter()
{
    QMainWindow* window = m_main.form.window();
    m_active = true;
    m_wasFullScreen = m_menus.fullScreenAction()->isChecked();
    m_menus.setFullScreen(true);
    m_menus.fitForFullScreen();
    // Esc leaves this mode first; full screen's own Esc waits.
    m_menus.leaveFullScreenAction()->setEnabled(false);
    m_leave->setEnabled(true);

    m_lent.clear();
    for (QAction* top : window->menuBar()->actions()) {
        if (top->menu())
            keyedActions(top->menu(), m_lent);
    }
    const QList<QAction*> own = window->actions();
    m_lent.removeIf([&own](QAction* a) { return own.contains(a); });
    window->addActions(m_lent);
    window->menuBar()->hide();
    window->statusBar()->hide();
    m_pointer->start();
    m_menus.diagramDock()->setPresenting(true);
    placeDiagram();
}

void PresentationMode::leave()
{
    QMainWindow* window = m_main.form.window();
    m_active = false;
    m_pointer->stop();
    for (QAction* action : m_lent)
        window->removeAction(action);
    m_lent.clear();
    window->menuBar()->show();
    window->statusBar()->show();
    m_leave->setEnabled(false);
    m_menus.diagramDock()->setPresenting(false);
    if (m_wasFullScreen)
        m_menus.leaveFullScreenAction()->setEnabled(true);
    else
        m_menus.setFullScreen(false);
}

// Between lessons, the button the lesson asks for next: the one it gave the
// focus, else the latest in the flow of the lessons.
CommandButton* PresentationMode::waitingButton() const
{
    if (m_main.timeline.running())
        return nullptr;
    // Latest step first: with cmdTrain and cmdQuestion both visible and neither focused,
    // cmdQuestion is chosen.
    CommandButton* const flow[] = {&m_main.cmdRefTrain, &m_main.cmdQuestion, &m_main.cmdTimeDelation,
                                   &m_main.cmdTrain};
    for (CommandButton* b : flow) {
        if (b->Visible() && b->widget()->hasFocus())
            return b;
    }
    for (CommandButton* b : flow) {
        if (b->Visible())
            return b;
    }
    return nullptr;
}

void PresentationMode::pointerAt(const QPoint& inWindow)
{
    if (!m_active)
        return;
    QMainWindow* window = m_main.form.window();
    QMenuBar* menus = window->menuBar();
    QStatusBar* status = window->statusBar();
    // A hidden bar appears only within 3 pixels of the edge, but a visible one stays over its
    // whole height: at 24 pixels high it hides from y = 24 on. An open menu keeps it in place
    // wherever the pointer is.
    const int top = menus->isVisible() ? menus->height() : EdgePixels;
    const bool menuWanted = (inWindow.y() < top && inWindow.y() >= -EdgePixels) || menus->activeAction();
    // In a window 1080 high, a hidden status bar appears from y = 1077; once shown at 22 high, it
    // stays from y = 1058.
    const int bottom = window->height() - (status->isVisible() ? status->height() : EdgePixels);
    const bool statusWanted = inWindow.y() >= bottom && inWindow.y() < window->height() + EdgePixels;
    if (menus->isVisible() != menuWanted)
        menus->setVisible(menuWanted);
    if (status->isVisible() != statusWanted)
        status->setVisible(statusWanted);
}

void PresentationMode::pollPointer()
{
    pointerAt(m_main.form.window()->mapFromGlobal(QCursor::pos()));
}

// The diagram, if open, shares the screen with the fitted stage.
void PresentationMode::placeDiagram()
{
    m_menus.diagramDock()->relayout();
}
