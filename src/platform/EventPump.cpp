#include "platform/EventPump.h"

#include "platform/ImageMemory.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QTimer>
#include <algorithm>
#include <climits>

namespace {
constexpr double Speeds[EventPump::SpeedCount] = {0.25, 0.5, 1.0, 2.0, 4.0};
constexpr int NoRequest = INT_MAX;
} // namespace

EventPump& EventPump::instance()
{
    static EventPump* pump = new EventPump; // lives until the process ends
    return *pump;
}

EventPump::EventPump()
    : m_abandonFrom(NoRequest)
    , m_wake(std::make_unique<QTimer>())
{
    m_wake->setSingleShot(true);
    m_wake->setTimerType(Qt::PreciseTimer);
}

EventPump::~EventPump() = default;

void EventPump::pump()
{
    if (m_replayLeft > 0) {
        // A silent frame: the lesson only computes and records its drawing.
        if (!m_replayActive)
            setReplaying(true);
        --m_replayLeft;
        ++m_lessonFrames;
        return;
    }
    if (m_replayActive)
        setReplaying(false); // the frame wanted is drawn: show it

    ++m_lessonFrames;
    const long finished = m_pumps++;
    if (m_frameShown) {
        auto handler = m_frameShown;
        handler();
    }
    if (m_hook) {
        auto hook = m_hook; // the hook may replace itself
        hook(finished);
    }
    throwIfAbandoned();
    if (m_paced)
        waitForNextFrame();
    else
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    throwIfAbandoned();

    // Paused: wait here, still answering every command.
    while (m_paused && !m_stepPending && !abandoning() && !m_quitting)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    m_stepPending = false;
    throwIfAbandoned();
}

// Called only from pump(), straight from the lesson's loop: nothing of the
// toolkit lies between here and runLesson.
void EventPump::throwIfAbandoned() const
{
    if (m_depth > 0 && m_abandonFrom <= m_depth)
        throw Abandoned{};
}

bool EventPump::runLesson(const std::function<void()>& lesson)
{
    const long outerFrames = m_lessonFrames;
    m_lessonFrames = 0;
    ++m_depth;
    bool finished = true;
    try {
        lesson();
    } catch (const Abandoned&) {
        finished = false;
    }
    --m_depth;
    m_lastRunFrames = m_lessonFrames;
    m_lessonFrames = outerFrames;
    m_replayLeft = 0;
    if (m_replayActive)
        setReplaying(false);
    if (m_abandonFrom > m_depth)
        m_abandonFrom = NoRequest; // every lesson asked for has stopped
    ImageMemory::giveBackSoon(); // what the lesson's frames left free
    if (m_quitting && m_depth == 0)
        QCoreApplication::exit(0);
    return finished;
}

void EventPump::abandonFrom(int fromDepth)
{
    if (fromDepth >= 1 && fromDepth <= m_depth)
        m_abandonFrom = std::min(m_abandonFrom, fromDepth);
}

void EventPump::setReplaying(bool on)
{
    m_replayActive = on;
    if (m_replayChanged) {
        auto handler = m_replayChanged;
        handler(on);
    }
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
    while ((now = steady_clock::now()) < m_next && !abandoning() && !m_quitting) {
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
    const auto listeners = m_stateListeners; // a listener may remove itself
    for (const auto& listener : listeners)
        listener.second();
}

void EventPump::addStateListener(const void* owner, std::function<void()> handler)
{
    m_stateListeners.emplace_back(owner, std::move(handler));
}

void EventPump::removeStateListeners(const void* owner)
{
    m_stateListeners.erase(std::remove_if(m_stateListeners.begin(), m_stateListeners.end(),
                                          [owner](const auto& l) { return l.first == owner; }),
                           m_stateListeners.end());
}

void EventPump::quit()
{
    if (m_beforeQuit) {
        auto handler = std::move(m_beforeQuit);
        m_beforeQuit = nullptr;
        handler();
    }
    m_quitting = true;
    // A modal dialog runs an event loop of its own, which would hold the end
    // until someone answers it: it is dismissed as Escape would.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible() && dialog->isModal())
            dialog->reject();
    if (m_depth > 0)
        abandonFrom(1); // runLesson ends the event loop once the outermost lesson is gone
    else
        QCoreApplication::exit(0);
}

void PumpEvents()
{
    EventPump::instance().pump();
}

bool EventPump::quitAsking()
{
    if (m_quitting)
        return true;
    if (m_askingToQuit)
        return false; // the question is already up
    if (m_mayQuit) {
        m_askingToQuit = true;
        const bool mayQuit = m_mayQuit();
        m_askingToQuit = false;
        if (!mayQuit || m_quitting)
            return m_quitting;
    }
    quit();
    return true;
}

bool Quit()
{
    return EventPump::instance().quitAsking();
}
