#pragma once
// The event pump the lessons call once per frame. It handles every pending
// input and repaint (a click found here runs its command inside the running
// frame) and paces the animation: frames follow at a steady rate, the CPU idle
// while it waits, input still handled. It also holds the animation controls of
// the classroom: pause, single step and speed.
//
// Lessons run through runLesson(), which counts how deep they nest. A command
// can abandon running lessons: it only records the request and returns, and
// when control is back in the lesson's own pump call (outside every toolkit
// frame) the pump throws Abandoned, which unwinds the lesson's loop up to
// runLesson. Quit abandons every lesson this way, then leaves the event loop,
// so main() returns normally.

#include <chrono>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QTimer;

class EventPump {
public:
    static EventPump& instance();

    // Handles pending events, then waits for the next frame's time.
    void pump();

    // Thrown by pump() inside a lesson that is being abandoned; only our own
    // frames lie between that pump and the runLesson that catches it.
    struct Abandoned {};

    // Runs a lesson one level deeper than the running ones; true when it
    // played to its end, false when it was abandoned.
    bool runLesson(const std::function<void()>& lesson);
    int depth() const { return m_depth; }
    // Frames started by the innermost lesson so far (0 before its first pump).
    long lessonFrames() const { return m_lessonFrames; }
    // Frames the last lesson run to end (finished or abandoned) started.
    long lastRunFrames() const { return m_lastRunFrames; }
    // Asks the lessons at nesting depth `fromDepth` and deeper to stop.
    void abandonFrom(int fromDepth);
    // A request is waiting for lessons to unwind; commands should wait too.
    bool abandoning() const { return m_abandonFrom <= m_depth; }
    bool quitting() const { return m_quitting; }

    // The next lesson run plays its first `frames` frames silently: no events,
    // no pacing, no hook, drawing deferred. The frame after them is a normal
    // pump again, so the picture of frame `frames - 1` is then on screen. With
    // `frames` at or past the lesson's end the run finishes silently.
    void replayFrames(long frames) { m_replayLeft = frames; }
    bool replaying() const { return m_replayLeft > 0; }
    // Called around silent frames: true when they begin, false when they end.
    void onReplay(std::function<void(bool)> handler) { m_replayChanged = std::move(handler); }
    // Called once per shown frame of a lesson, before its events are handled.
    void onFrame(std::function<void()> handler) { m_frameShown = std::move(handler); }

    // Pacing; off, each call just handles what is pending and returns.
    void setPaced(bool paced) { m_paced = paced; }
    bool paced() const { return m_paced; }
    static constexpr double NormalRate = 60.0; // frames per second at normal speed

    // Called at the start of each pump with the number of frames finished
    // before it, so a test can stop after frame N and look.
    void setFrameHook(std::function<void(long)> hook) { m_hook = std::move(hook); }
    long framesDrawn() const { return m_pumps; }

    // Classroom controls.
    bool paused() const { return m_paused; }
    void setPaused(bool paused);
    void step(); // while paused, lets exactly one more frame through
    static constexpr int SpeedCount = 5;
    double speed() const; // factor of the normal rate: 1/4, 1/2, 1, 2 or 4
    int speedIndex() const { return m_speedIndex; }
    void faster();
    void slower();
    void normalSpeed();
    void onStateChanged(std::function<void()> handler) { m_stateChanged = std::move(handler); }
    // Further listeners of the same changes, each removed by its owner.
    void addStateListener(const void* owner, std::function<void()> handler);
    void removeStateListeners(const void* owner);

    // Ends the program: the handler given to onQuit runs (one, run once; it
    // writes what must outlive the program), every running lesson is
    // abandoned, then the event loop ends (at once when no lesson runs). No
    // lesson code runs after it.
    void quit();
    void onQuit(std::function<void()> handler) { m_beforeQuit = std::move(handler); }
    // Asked first when the user ends the program (Quit()): false keeps it
    // running, as when the user goes back to work not yet saved. The ends
    // the user cannot answer for (a signal, the window lost) do not ask.
    void askBeforeQuit(std::function<bool()> mayQuit) { m_mayQuit = std::move(mayQuit); }
    // quit() unless the question above says no; true when the program ends.
    bool quitAsking();

private:
    EventPump();
    ~EventPump();
    void waitForNextFrame();
    void changed();
    void throwIfAbandoned() const;
    void setReplaying(bool on);

    bool m_paced = true;
    bool m_paused = false;
    bool m_stepPending = false;
    bool m_quitting = false;
    bool m_replayActive = false;
    int m_depth = 0;
    int m_abandonFrom; // lessons at this depth or deeper stop; past any depth when none
    long m_lessonFrames = 0;
    long m_replayLeft = 0;
    long m_lastRunFrames = 0;
    int m_speedIndex = 2;
    long m_pumps = 0;
    std::chrono::steady_clock::time_point m_next{};
    std::function<void(long)> m_hook;
    std::function<void()> m_stateChanged;
    std::vector<std::pair<const void*, std::function<void()>>> m_stateListeners;
    std::function<void(bool)> m_replayChanged;
    std::function<void()> m_frameShown;
    std::function<void()> m_beforeQuit;
    std::function<bool()> m_mayQuit;
    bool m_askingToQuit = false;
    std::unique_ptr<QTimer> m_wake;
};

// Once per frame of every lesson.
void PumpEvents();
// The user ends the program: unless EventPump's question before quitting says
// no, no lesson code runs afterwards and main() returns. True when it ends.
bool Quit();
