#include "timeline/LessonTimeline.h"

#include "platform/DrawingSurface.h"
#include "platform/EventPump.h"

#include <algorithm>
#include <climits>

LessonTimeline::LessonTimeline(DrawingSurface& picture, DrawingSurface& strip)
    : m_picture(picture)
    , m_strip(strip)
{
    EventPump::instance().onReplay([this](bool on) {
        m_picture.deferDrawing(on);
        m_strip.deferDrawing(on);
    });
    EventPump::instance().onFrame([this] { changed(); });
}

LessonTimeline::~LessonTimeline()
{
    EventPump::instance().onReplay(nullptr);
    EventPump::instance().onFrame(nullptr);
}

bool LessonTimeline::commandsHeld() const
{
    const EventPump& pump = EventPump::instance();
    return pump.quitting() || pump.abandoning() || m_stopping;
}

void LessonTimeline::run(const QString& title, const Lesson& lesson)
{
    if (commandsHeld())
        return;
    if (m_newLessonStops && !m_running.empty()) {
        // Played by the outermost level once every running lesson has unwound.
        m_next = Run{title, lesson, 0, -1, 0, -1, nullptr, nullptr};
        stopAll();
        return;
    }
    play(Run{title, lesson, 0, -1, 0, -1, nullptr, nullptr});
}

// The frame count comes from the lesson itself: the first time a lesson is
// chosen it plays once silently (no events, drawing deferred), about a tenth
// of a second for the longest; the count is kept for later runs.
long LessonTimeline::countFrames(const QString& title, const Lesson& lesson)
{
    const auto known = m_frameCounts.find(title);
    if (known != m_frameCounts.end())
        return known->second;
    EventPump& pump = EventPump::instance();
    // The stage is rebuilt by the run that follows, but for the two surfaces:
    // until its first frame the picture and the strip stay as they were.
    const auto picture = m_picture.save();
    const auto strip = m_strip.save();
    pump.replayFrames(LONG_MAX);
    pump.runLesson(lesson);
    m_picture.restore(*picture);
    m_strip.restore(*strip);
    const long frames = std::max(1L, pump.lastRunFrames());
    m_frameCounts[title] = frames;
    return frames;
}

void LessonTimeline::play(Run first)
{
    EventPump& pump = EventPump::instance();
    std::optional<Run> next = std::move(first);
    while (next) {
        if (next->frames <= 0)
            next->frames = countFrames(next->title, next->lesson);
        if (!m_running.empty())
            m_running.back().resumeAt = frameShown();
        if (!next->picture) {
            next->picture = m_picture.save();
            next->strip = m_strip.save();
        }
        m_running.push_back(std::move(*next));
        next.reset();
        for (;;) {
            if (m_running.back().seekTo >= 0) {
                m_picture.restore(*m_running.back().picture);
                m_strip.restore(*m_running.back().strip);
                pump.replayFrames(m_running.back().seekTo + 1);
                m_running.back().seekTo = -1;
            }
            changed();
            const Lesson lesson = m_running.back().lesson; // nested runs may move the vector
            const bool finished = pump.runLesson(lesson);
            Run& ran = m_running.back();
            ran.shown = finished ? ran.frames - 1 : std::clamp(pump.lastRunFrames() - 2, 0L, ran.frames - 1);
            if (finished || pump.quitting() || m_stopping || ran.seekTo < 0)
                break;
        }
        Run ended = std::move(m_running.back());
        m_running.pop_back();
        if (!m_running.empty() && !pump.quitting() && !m_stopping) {
            // The interrupted lesson is still inside the pump call that ran
            // this one; it unwinds from there and replays to where it was.
            Run& outer = m_running.back();
            outer.seekTo = std::max(0L, outer.resumeAt);
            pump.abandonFrom(pump.depth());
        }
        if (m_running.empty()) {
            m_last = std::move(ended);
            m_stopping = false;
            if (m_next && !pump.quitting()) {
                next = std::move(m_next);
                pump.setPaused(false); // choosing a lesson plays it
            }
            m_next.reset();
        }
        changed();
    }
}

void LessonTimeline::seek(long frame)
{
    EventPump& pump = EventPump::instance();
    if (pump.quitting() || m_stopping)
        return;
    m_moveAsked = !m_running.empty() || m_last.has_value();
    if (!m_running.empty()) {
        Run& innermost = m_running.back();
        innermost.seekTo = std::clamp(frame, 0L, innermost.frames - 1);
        pump.abandonFrom(pump.depth());
    } else if (m_last) {
        Run again = *m_last;
        again.seekTo = std::clamp(frame, 0L, again.frames - 1);
        play(std::move(again));
    }
}

void LessonTimeline::goToEnd()
{
    if (running())
        seek(frameCount() - 1);
}

void LessonTimeline::stepBack()
{
    if (!hasLesson())
        return;
    EventPump::instance().setPaused(true);
    const long shown = frameShown();
    if (shown > 0)
        seek(shown - 1);
}

void LessonTimeline::stepForward()
{
    if (!running())
        return;
    EventPump& pump = EventPump::instance();
    pump.setPaused(true);
    pump.step();
}

void LessonTimeline::jump(long frames)
{
    if (hasLesson())
        seek(std::max(0L, frameShown() + frames));
}

void LessonTimeline::stopAll()
{
    m_moveAsked = false;
    if (m_running.empty())
        return;
    m_stopping = true;
    EventPump::instance().abandonFrom(1);
}

QString LessonTimeline::title() const
{
    if (!m_running.empty())
        return m_running.back().title;
    return m_last ? m_last->title : QString();
}

QString LessonTimeline::interruptedTitle() const
{
    return m_running.size() >= 2 ? m_running[m_running.size() - 2].title : QString();
}

long LessonTimeline::frameCount() const
{
    if (!m_running.empty())
        return m_running.back().frames;
    return m_last ? m_last->frames : 0;
}

long LessonTimeline::frameShown() const
{
    const EventPump& pump = EventPump::instance();
    if (m_running.empty())
        return m_last ? m_last->shown : 0;
    if (pump.depth() != depth())
        return 0; // the innermost run has not begun yet
    // While frame p pumps, frames 0 .. p - 1 are drawn.
    return std::clamp(pump.lessonFrames() - 2, 0L, m_running.back().frames - 1);
}

void LessonTimeline::retitle(const std::function<QString(const QString&)>& rename)
{
    for (Run& run : m_running)
        run.title = rename(run.title);
    for (std::optional<Run>* run : {&m_last, &m_next}) {
        if (*run)
            (*run)->title = rename((*run)->title);
    }
    // The frame counts follow their lessons' new names.
    std::map<QString, long> counts;
    for (const auto& [title, frames] : m_frameCounts)
        counts[rename(title)] = frames;
    m_frameCounts = std::move(counts);
    changed();
}

void LessonTimeline::changed()
{
    if (m_changed) {
        auto handler = m_changed;
        handler();
    }
    // The frame a move asked for is shown once its silent frames are over:
    // at the next shown frame, or when the lesson ended among them.
    EventPump& pump = EventPump::instance();
    if (m_moveAsked && !pump.replaying() && !pump.abandoning() && !pump.quitting()) {
        const bool seekWaits = !m_running.empty() && m_running.back().seekTo >= 0;
        if (!seekWaits) {
            m_moveAsked = false;
            if (m_moved) {
                auto handler = m_moved;
                handler();
            }
        }
    }
}
