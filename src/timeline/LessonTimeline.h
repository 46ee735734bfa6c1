#pragma once
// Room timeline/: going back and forth in a lesson (this class), its menu
// commands (TimelineActions) and the status bar (LessonStatusBar). Uses
// platform/ only; the main window owns it and the lessons never see it.
//
// The time line of the running lessons: runs each lesson through the event
// pump, knows how many frames it has and which one is on screen, and moves
// it: restart, a frame back, to the end, to any frame. A lesson is moved by
// abandoning it from inside its own pump and playing it again from the start
// silently (no events, no pacing, drawing deferred) up to the frame wanted,
// which then shows; the lessons' loops know nothing of it. Lessons are
// deterministic and every frame redraws the whole picture, so the stage is
// then exactly what plain playback shows at that frame.
//
// Nested lessons: moving acts on the innermost one. When an inner lesson
// ends, the one it interrupted is replayed silently to the frame it had
// reached, so it resumes with its own stage (the inner one drew over the
// shared picture, labels, comment and buttons). Stopping (the option "a new
// lesson stops the running one", or the window closing) unwinds every level,
// then the event loop goes on.

#include "platform/DrawingSurface.h"

#include <QString>

#include <functional>
#include <memory>
#include <map>
#include <optional>
#include <vector>

class LessonTimeline {
public:
    using Lesson = std::function<void()>;

    // The two surfaces whose drawing is deferred while frames replay.
    LessonTimeline(DrawingSurface& picture, DrawingSurface& strip);
    ~LessonTimeline();
    LessonTimeline(const LessonTimeline&) = delete;
    LessonTimeline& operator=(const LessonTimeline&) = delete;

    // Plays a lesson to its end, nested in the running ones, or, with
    // newLessonStops() on, in their place once they have unwound.
    void run(const QString& title, const Lesson& lesson);

    // Moves the innermost running lesson (or, when none runs, replays the
    // last one that ran) so that frame `frame` (from 0) is on screen. The
    // pause state is kept. Frames past the end clamp to the last one.
    void seek(long frame);
    void restart() { seek(0); }
    void goToEnd();
    void stepBack();    // pauses and shows the frame before
    void stepForward(); // pauses and lets the next frame through
    void jump(long frames); // relative to the frame on screen

    // Ends every running lesson; the program waits in its event loop.
    void stopAll();

    void setNewLessonStops(bool stops) { m_newLessonStops = stops; }
    bool newLessonStops() const { return m_newLessonStops; }

    // Commands that change the stage wait while lessons are being unwound.
    bool commandsHeld() const;

    // What the status bar shows.
    bool hasLesson() const { return !m_running.empty() || m_last.has_value(); }
    bool running() const { return !m_running.empty(); }
    int depth() const { return static_cast<int>(m_running.size()); }
    QString title() const;
    QString interruptedTitle() const; // the lesson that resumes afterwards, or ""
    long frameCount() const;
    long frameShown() const; // 0 .. frameCount() - 1

    // Renames the lessons it knows (after a change of language) and tells the
    // status bar.
    void retitle(const std::function<QString(const QString&)>& rename);

    // Called when a lesson starts, ends or moves, and once per shown frame.
    void onChanged(std::function<void()> handler) { m_changed = std::move(handler); }
    // Called once the frame a move asked for (seek, and all that goes
    // through it) is on screen, its clock labels set.
    void onMoved(std::function<void()> handler) { m_moved = std::move(handler); }

private:
    struct Run {
        QString title;
        Lesson lesson;
        long frames = 0;  // counted by playing it once silently
        long seekTo = -1; // frame to show after the next replay, -1 for none
        long shown = 0;   // frame on screen when it ended
        long resumeAt = -1; // frame on screen when a nested lesson began
        // The two surfaces as the lesson found them (colours, pens, picture):
        // each replay starts from them, as the plain run did.
        std::shared_ptr<const DrawingSurface::Saved> picture, strip;
    };

    long countFrames(const QString& title, const Lesson& lesson);
    void play(Run run);
    void changed();

    DrawingSurface& m_picture;
    DrawingSurface& m_strip;
    std::vector<Run> m_running; // outermost first
    std::optional<Run> m_last;  // the outermost lesson that ended last
    std::optional<Run> m_next;  // started while "new lesson stops" unwinds
    std::map<QString, long> m_frameCounts;
    bool m_newLessonStops = false;
    bool m_stopping = false;
    bool m_moveAsked = false; // a move waits for its frame to show
    std::function<void()> m_changed;
    std::function<void()> m_moved;
};
