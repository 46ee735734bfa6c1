#pragma once
// The commands of "Animation" that move the running lesson on its time line:
// "Recommencer la leçon" (Home), "Image précédente" (Left, beside "Image
// suivante"), "Aller à la fin" (End), a second of playback forward or back
// (Page Down, Page Up, as a clicker's "next" and "back" send them), and the option "Une nouvelle
// leçon arrête la leçon en cours" (off: lessons nest). While the menu bar has
// the keyboard (F10, Alt) these keys and "Image suivante" go to it instead.

#include <QCoreApplication>

#include <functional>

class LessonTimeline;
class QAction;
class QMenu;
class QMenuBar;

class TimelineActions {
    Q_DECLARE_TR_FUNCTIONS(TimelineActions)

public:
    // `nextFrame` is the menu's "Image suivante"; the back step goes before it.
    TimelineActions(QMenuBar* bar, QMenu* animation, QAction* nextFrame, LessonTimeline& timeline);

    QAction* restartAction() const { return m_restart; }
    QAction* previousFrameAction() const { return m_previous; }
    QAction* endAction() const { return m_end; }
    QAction* secondForwardAction() const { return m_forward; }
    QAction* secondBackAction() const { return m_back; }
    QAction* newLessonStopsAction() const { return m_newLessonStops; }

    // Asked first when "a second forward" is chosen; true when it handled the
    // command itself (presentation mode presses a waiting lesson button).
    void onSecondForward(std::function<bool()> first) { m_forwardFirst = std::move(first); }

private:
    std::function<bool()> m_forwardFirst;
    QAction* m_restart;
    QAction* m_previous;
    QAction* m_end;
    QAction* m_forward;
    QAction* m_back;
    QAction* m_newLessonStops;
};
