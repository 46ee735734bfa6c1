#include "platform/EventPump.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr double Speeds[EventPump::SpeedCount] = {0.25, 0.5, 1.0, 2.0, 4.0};
}

EventPump& EventPump::instance()
{
    static EventPump* pump = new EventPump; // lives until the process ends
    return *pump;
}

EventPump::EventPump()
    : m_wake(std::make_unique<QTimer>())
{
    m_wake->setSingleShot(true);
    m_wake->setTimerType(Qt::PreciseTimer);
}

EventPump::~EventPump() = default;

void EventPump::pump()
{
    const long finished = m_pumps++;
    if (m_hook) {
        auto hook = m_hook; // the hook may replace itself
        hook(finished);
    }
    if (m_paced)
        waitForNextFrame();
    else
        QCoreApplication::processEvents(QEventLoop::AllEvents);

    // Paused, or the window is gone: wait here, still answering every command.
    while (m_halted || (m_paused && !m_stepPending))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    m_stepPending = false;
}

void EventPump::waitForNextFrame()
{
    using namespace std::chrono;
    const auto period = duration_cast<steady_clock::duration>(duration<double>(1.0 / (NormalRate * speed())));
    auto now = steady_clock::now();
    // After a pause, a nested lesson or a slow frame, start the beat afresh
    // instead of racing to catch up.
    if (m_next + period < now)
        m_next = now;
    m_next += period;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    while ((now = steady_clock::now()) < m_next) {
        const auto left = duration_cast<milliseconds>(m_next - now).count() + 1;
        m_wake->start(static_cast<int>(left));
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    m_wake->stop();
}

void EventPump::setPaused(bool paused)
{
    if (m_paused == paused)
        return;
    m_paused = paused;
    m_stepPending = false;
    changed();
}

void EventPump::step()
{
    if (m_paused)
        m_stepPending = true;
}

double EventPump::speed() const
{
    return Speeds[m_speedIndex];
}

void EventPump::faster()
{
    if (m_speedIndex + 1 < SpeedCount) {
        ++m_speedIndex;
        changed();
    }
}

void EventPump::slower()
{
    if (m_speedIndex > 0) {
        --m_speedIndex;
        changed();
    }
}

void EventPump::normalSpeed()
{
    if (m_speedIndex != 2) {
        m_speedIndex = 2;
        changed();
    }
}

void EventPump::changed()
{
    if (m_stateChanged) {
        auto handler = m_stateChanged;
        handler();
    }
}

void EventPump::quit()
{
    if (m_beforeQuit) {
        auto handler = std::move(m_beforeQuit);
        handler();
    }
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(0);
}

void PumpEvents()
{
    EventPump::instance().pump();
}

void Quit()
{
    EventPump::instance().quit();
}
