#pragma once
// The event pump the lessons call once per frame. It handles every pending
// input and repaint (a click found here runs its command inside the running
// frame) and paces the animation: frames follow at a steady rate, the CPU idle
// while it waits, input still handled. It also holds the animation controls of
// the classroom: pause, single step and speed.

#include <chrono>
#include <functional>
#include <memory>

class QTimer;

class EventPump {
public:
    static EventPump& instance();

    // Handles pending events, then waits for the next frame's time.
    void pump();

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

    // The lesson's window is gone while another window stays open: running
    // lessons stop drawing and wait inside the pump until the program ends.
    void halt() { m_halted = true; }
    bool halted() const { return m_halted; }

    // Ends the program at once, after the handler given here (one, run once),
    // which writes what must outlive the program.
    [[noreturn]] void quit();
    void onQuit(std::function<void()> handler) { m_beforeQuit = std::move(handler); }

private:
    EventPump();
    ~EventPump();
    void waitForNextFrame();
    void changed();

    bool m_paced = true;
    bool m_paused = false;
    bool m_stepPending = false;
    bool m_halted = false;
    int m_speedIndex = 2;
    long m_pumps = 0;
    std::chrono::steady_clock::time_point m_next{};
    std::function<void(long)> m_hook;
    std::function<void()> m_stateChanged;
    std::function<void()> m_beforeQuit;
    std::unique_ptr<QTimer> m_wake;
};

// Once per frame of every lesson.
void PumpEvents();
// The program ends at once; no code of the caller runs afterwards.
[[noreturn]] void Quit();
