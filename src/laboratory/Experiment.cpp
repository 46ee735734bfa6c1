#include "laboratory/Experiment.h"

#include "laboratory/Limits.h"

#include <algorithm>
#include <cmath>

namespace laboratory {

namespace {

LocalText carClockName(const Train& train, int car)
{
    const LocalText& base = train.clockName.isEmpty() ? train.name : train.clockName;
    if (train.cars == 1)
        return base;
    return {QStringLiteral("%1, voiture %2").arg(base.fr).arg(car + 1),
            QStringLiteral("%1, car %2").arg(base.en).arg(car + 1)};
}

LocalText blinkName(const Blinker& blinker, int number)
{
    return {QStringLiteral("%1 n° %2").arg(blinker.name.fr).arg(number),
            QStringLiteral("%1 no. %2").arg(blinker.name.en).arg(number)};
}

// From the coordinates of a frame at `fromBeta` to those of a frame at
// `toBeta`, in extended precision: in Einstein's physics one boost by the
// difference of their rapidities, so that two frames near c, or a frame and
// itself, lose nothing through the reference frame.
spacetime::Point boosted(spacetime::Point p, double fromBeta, double toBeta, Physics physics)
{
    using Long = long double;
    if (fromBeta == toBeta)
        return p;
    if (physics == Physics::Galilee)
        return {p.t, double(Long(p.x) + (Long(fromBeta) - Long(toBeta)) * Long(p.t))};
    const Long rapidity = std::atanh(Long(toBeta)) - std::atanh(Long(fromBeta));
    const Long c = std::cosh(rapidity), s = std::sinh(rapidity);
    return {double(c * Long(p.t) - s * Long(p.x)), double(c * Long(p.x) - s * Long(p.t))};
}

} // namespace

QString receptionName(const QString& clock, const QString& pulse, Language language)
{
    return (language == Language::English ? QStringLiteral("%1 receives %2") : QStringLiteral("%1 reçoit %2"))
        .arg(clock, pulse);
}

Experiment::Experiment(const Scenario& scenario, Physics physics)
    : m_scenario(scenario)
    , m_physics(physics)
{
    for (const Frame& frame : m_scenario.frames)
        m_frames.emplace_back(frame.beta, physics);
    if (m_frames.empty())
        m_frames.emplace_back();
    for (int i = 0; i < int(m_scenario.objects.size()); ++i)
        addWorldlines(i);
    for (int i = 0; i < int(m_scenario.objects.size()); ++i)
        addEmissions(i);
    addReceptions();
}

Worldline Experiment::restingLine(int frame, double x) const
{
    const FrameChange& change = m_frames.at(frame);
    // Its clock reads the frame's time: 0 at the frame's t = 0.
    return Worldline::inertial(change.toReference({0, x}), change.beta(), 0,
                               clockRate(change.beta(), m_physics));
}

void Experiment::addWorldlines(int object)
{
    const Object& o = m_scenario.objects[object];
    if (const auto* clock = std::get_if<Clock>(&o)) {
        m_clocks.push_back({clock->name, object, -1, restingLine(clock->frame, clock->x), clock->frame, clock->x});
    } else if (const auto* train = std::get_if<Train>(&o)) {
        const double rear = train->anchor == Anchor::Rear ? train->x : train->x - train->length / 2;
        m_trains.push_back({object, restingLine(train->frame, rear), restingLine(train->frame, rear + train->length)});
        const double carLength = train->length / train->cars;
        for (int car = 0; car < train->cars; ++car) {
            const double x = rear + (car + 0.5) * carLength;
            m_clocks.push_back({carClockName(*train, car), object, car, restingLine(train->frame, x), train->frame, x});
        }
    } else if (const auto* traveller = std::get_if<Traveller>(&o)) {
        std::vector<Worldline::Step> steps;
        for (const Leg& leg : traveller->legs)
            steps.push_back({leg.beta, leg.duration, clockRate(leg.beta, m_physics)});
        m_clocks.push_back({traveller->name, object, -1, Worldline::chain(traveller->start, steps)});
    }
}

int Experiment::clockOf(int object) const
{
    for (int i = 0; i < int(m_clocks.size()); ++i)
        if (m_clocks[i].object == object)
            return i;
    return -1;
}

Event Experiment::placed(Event event, int home, spacetime::Point homeAt) const
{
    event.home = home;
    event.homeAt = homeAt;
    event.at = m_frames.at(home).toReference(homeAt);
    return event;
}

void Experiment::addFlash(const LocalText& name, int home, spacetime::Point homeAt, double sourceBeta,
                          Direction direction, int object, int emitter)
{
    Event event;
    event.kind = Event::Kind::Flash;
    event.name = name;
    event.object = object;
    m_events.push_back(placed(event, home, homeAt));
    const spacetime::Point at = m_events.back().at;
    const int index = int(m_events.size()) - 1;
    if (direction != Direction::Left)
        m_pulses.push_back({name, at, pulseSpeed(+1, sourceBeta, m_physics), emitter, false, index});
    if (direction != Direction::Right)
        m_pulses.push_back(
            {name, at, pulseSpeed(-1, sourceBeta, m_physics), emitter, direction == Direction::Both, index});
}

void Experiment::addEmissions(int object)
{
    const Object& o = m_scenario.objects[object];
    if (const auto* named = std::get_if<NamedEvent>(&o)) {
        Event event;
        event.name = named->name;
        event.object = object;
        m_events.push_back(placed(event, named->frame, {named->t, named->x}));
    } else if (const auto* flash = std::get_if<Flash>(&o)) {
        addFlash(flash->name, flash->frame, {flash->t, flash->x}, m_frames.at(flash->frame).beta(), flash->direction,
                 object, -1);
    } else if (const auto* blinker = std::get_if<Blinker>(&o)) {
        const int emitter = blinker->carrier >= 0 ? clockOf(blinker->carrier) : -1;
        const Worldline line = emitter >= 0 ? m_clocks[emitter].line : restingLine(blinker->frame, blinker->x);
        // A source at rest in a frame flashes when that frame's time reads so.
        int restFrame = blinker->frame;
        double restX = blinker->x;
        if (emitter >= 0) {
            restFrame = m_clocks[emitter].frame;
            restX = m_clocks[emitter].x;
        }
        double until = blinker->from;
        if (blinker->until)
            until = *blinker->until;
        else if (std::isfinite(line.end()))
            until = *line.reading(line.end());
        const long long count = std::min<long long>(blinkCount(blinker->from, until, blinker->period), limits::blinks);
        for (int k = 0; k < count; ++k) {
            const double reading = blinker->from + k * blinker->period;
            if (restFrame >= 0) {
                addFlash(blinkName(*blinker, k + 1), restFrame, {reading, restX}, m_frames.at(restFrame).beta(),
                         blinker->direction, object, emitter);
                continue;
            }
            const std::optional<spacetime::Point> at = line.eventAtReading(reading);
            if (!at)
                continue; // before or after the carrier's worldline
            addFlash(blinkName(*blinker, k + 1), 0, *at, line.velocity(at->t).value_or(0), blinker->direction, object,
                     emitter);
        }
    }
}

void Experiment::addReceptions()
{
    int count = 0;
    for (int p = 0; p < int(m_pulses.size()); ++p) {
        const Pulse& pulse = m_pulses[p];
        for (int c = 0; c < int(m_clocks.size()); ++c) {
            if (c == pulse.emitter)
                continue; // a source does not receive its own flash
            for (double t : meetings(pulse, m_clocks[c].line, m_physics)) {
                // Met right at the emission: listed once for a flash sent both ways.
                if (pulse.sharesEmission && t - pulse.emission.t <= sameEventTolerance(pulse.emission))
                    continue;
                if (count == maxReceptions) {
                    m_truncated = true;
                    return;
                }
                Event event;
                event.kind = Event::Kind::Reception;
                event.clock = c;
                event.pulse = p;
                const ClockLine& receiver = m_clocks[c];
                if (receiver.frame >= 0 && m_physics == Physics::Einstein && pulse.event >= 0) {
                    // In the receiver's own frame light covers the distance
                    // from the emission in as much time.
                    const spacetime::Point sent = coordinates(m_events[std::size_t(pulse.event)], receiver.frame);
                    const double way = (pulse.speed > 0 ? 1 : -1) * (receiver.x - sent.x);
                    m_events.push_back(placed(event, receiver.frame, {sent.t + std::max(0.0, way), receiver.x}));
                } else {
                    event.at = {t, receiver.line.position(t).value_or(pulse.emission.x + pulse.speed * (t - pulse.emission.t))};
                    event.homeAt = event.at;
                    m_events.push_back(event);
                }
                ++count;
            }
        }
    }
}

LocalText Experiment::name(const Event& event) const
{
    if (event.kind != Event::Kind::Reception || event.clock < 0 || event.clock >= int(m_clocks.size())
        || event.pulse < 0 || event.pulse >= int(m_pulses.size()))
        return event.name;
    const LocalText& clock = m_clocks[std::size_t(event.clock)].name;
    const LocalText& pulse = m_pulses[std::size_t(event.pulse)].name;
    return {receptionName(clock.fr, pulse.fr, Language::French), receptionName(clock.en, pulse.en, Language::English)};
}

spacetime::Point Experiment::coordinates(const Event& event, int frame) const
{
    if (event.home < 0 || event.home >= int(m_frames.size()))
        return m_frames.at(frame).fromReference(event.at);
    return boosted(event.homeAt, m_frames[std::size_t(event.home)].beta(), m_frames.at(frame).beta(), m_physics);
}

std::optional<double> Experiment::reading(int clock, const Event& event) const
{
    if (clock < 0 || clock >= int(m_clocks.size()))
        return std::nullopt;
    const ClockLine& on = m_clocks[std::size_t(clock)];
    const bool received = event.kind == Event::Kind::Reception && event.clock == clock;
    if (!received && on.line.pieceThrough(event.at) < 0)
        return std::nullopt;
    // A clock at rest in a frame reads that frame's time.
    if (on.frame >= 0)
        return coordinates(event, on.frame).t;
    return received ? on.line.reading(event.at.t) : on.line.readingAt(event.at);
}

std::optional<double> Experiment::reading(int clock, double t) const
{
    if (clock < 0 || clock >= int(m_clocks.size()))
        return std::nullopt;
    return m_clocks[clock].line.reading(t);
}

} // namespace laboratory
