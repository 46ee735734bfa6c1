#include "laboratory/Experiment.h"

#include "laboratory/Limits.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <queue>
#include <cmath>

namespace laboratory {

namespace {

LocalText carClockName(const Train& train, int car)
{
    // The clock name falls back on the train's name. Cars count from 0 inside but from 1 in names,
    // so car 0 of several is "voiture 1".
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
    // Both arguments go in with one arg() call, so a "%2" inside a clock's name is not taken for a
    // placeholder.
    return (language == Language::English ? QStringLiteral("%1 receives %2") : QStringLiteral("%1 reçoit %2"))
        .arg(clock, pulse);
}

QString reflectionName(const QString& mirror, const QString& pulse, Language language)
{
    return (language == Language::English ? QStringLiteral("%1 reflects %2") : QStringLiteral("%1 réfléchit %2"))
        .arg(mirror, pulse);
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
    addReflections();
    addReceptions();
}

Worldline Experiment::restingLine(int frame, double x) const
{
    // A point at rest in a frame moves at that frame's beta in the reference frame, starting from
    // where (0, x) lands there.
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
    } else if (const auto* mirror = std::get_if<Mirror>(&o)) {
        int frame = mirror->frame;
        double x = mirror->x;
        if (mirror->carrier >= 0 && mirror->carrier < object) {
            if (const auto* train = std::get_if<Train>(&m_scenario.objects[std::size_t(mirror->carrier)])) {
                const double rear = train->anchor == Anchor::Rear ? train->x : train->x - train->length / 2;
                frame = train->frame;
                x = mirror->place == MirrorPlace::Rear    ? rear
                    : mirror->place == MirrorPlace::Front ? rear + train->length
                                                          : rear + mirror->x;
            }
        }
        m_mirrors.push_back({object, restingLine(frame, x), frame, x});
    } else if (const auto* traveller = std::get_if<Traveller>(&o)) {
        std::vector<Worldline::Step> steps;
        for (const Leg& leg : traveller->legs)
            steps.push_back({leg.beta, leg.duration, clockRate(leg.beta, m_physics)});
        m_clocks.push_back({traveller->name, object, -1, Worldline::chain(traveller->start, steps)});
    }
}

int Experiment::clockOf(int object) const
{
    // The first match wins, so a train is represented by the clock of its first car. An object
    // without a clock gives -1.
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
    const double never = std::numeric_limits<double>::infinity();
    if (direction != Direction::Left)
        m_pulses.push_back({name, at, pulseSpeed(+1, sourceBeta, m_physics), emitter, false, index, never, name, 0});
    if (direction != Direction::Right)
        m_pulses.push_back({name, at, pulseSpeed(-1, sourceBeta, m_physics), emitter, direction == Direction::Both,
                            index, never, name, 0});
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

void Experiment::addReflections()
{
    if (m_mirrors.empty())
        return;
    // The next mirror a pulse meets after its emission, found in the
    // mirror's own frame, where it stands still: in Einstein's physics light
    // covers the distance in as much time, so the reflection is as exact as
    // the figures of the scenario.
    struct Hit {
        double t = 0;          // reference time
        int pulse = -1;
        int mirror = -1;
        spacetime::Point home; // in the mirror's frame
        double away = 0;       // the pulse's speed in the mirror's frame, signed
        bool operator>(const Hit& o) const
        {
            return t != o.t ? t > o.t : pulse != o.pulse ? pulse > o.pulse : mirror > o.mirror;
        }
    };
    auto nextHit = [this](int p) -> std::optional<Hit> {
        const Pulse& pulse = m_pulses[std::size_t(p)];
        std::optional<Hit> best;
        for (int m = 0; m < int(m_mirrors.size()); ++m) {
            const MirrorLine& mirror = m_mirrors[std::size_t(m)];
            const spacetime::Point sent = coordinates(m_events[std::size_t(pulse.event)], mirror.frame);
            const double speed = m_physics == Physics::Einstein ? (pulse.speed > 0 ? 1.0 : -1.0)
                                                                : pulse.speed - m_frames[std::size_t(mirror.frame)].beta();
            const double way = mirror.x - sent.x;
            // Met at its emission (the mirror it comes from) or behind it: no reflection.
            if (speed == 0 || way * speed <= 0
                || std::abs(way) <= sameEventTolerance({sent.t, mirror.x}))
                continue;
            const spacetime::Point home{sent.t + way / speed, mirror.x};
            const double t = m_frames[std::size_t(mirror.frame)].toReference(home).t;
            const Hit hit{t, p, m, home, speed};
            if (!best || *best > hit)
                best = hit;
        }
        return best;
    };
    std::priority_queue<Hit, std::vector<Hit>, std::greater<Hit>> hits;
    for (int p = 0; p < int(m_pulses.size()); ++p)
        if (const auto hit = nextHit(p))
            hits.push(*hit);
    // Earliest first, so that the reflections a scenario allows are the
    // first ones whatever the order of its objects; spent, the mirrors stop
    // the light.
    int left = m_scenario.reflections;
    while (!hits.empty()) {
        const Hit hit = hits.top();
        hits.pop();
        const MirrorLine& mirror = m_mirrors[std::size_t(hit.mirror)];
        Event event;
        event.kind = Event::Kind::Reflection;
        event.object = mirror.object;
        event.pulse = hit.pulse;
        event = placed(event, mirror.frame, hit.home);
        m_pulses[std::size_t(hit.pulse)].end = event.at.t;
        if (left == 0)
            continue;
        --left;
        const Pulse incoming = m_pulses[std::size_t(hit.pulse)];
        const LocalText& mirrorName = objectName(m_scenario.objects[std::size_t(mirror.object)]);
        event.name = {reflectionName(mirrorName.fr, incoming.name.fr, Language::French),
                      reflectionName(mirrorName.en, incoming.name.en, Language::English)};
        m_events.push_back(event);
        Pulse reflected;
        reflected.flash = incoming.flash;
        reflected.reflections = incoming.reflections + 1;
        reflected.name = {QStringLiteral("%1, reflet %2").arg(incoming.flash.fr).arg(reflected.reflections),
                          QStringLiteral("%1, reflection %2").arg(incoming.flash.en).arg(reflected.reflections)};
        reflected.emission = event.at;
        reflected.speed = pulseSpeed(hit.away > 0 ? -1 : +1, m_frames[std::size_t(mirror.frame)].beta(), m_physics);
        // A clock at the mirror receives the light once, as it arrives.
        reflected.sharesEmission = true;
        reflected.event = int(m_events.size()) - 1;
        m_pulses.push_back(reflected);
        if (const auto next = nextHit(int(m_pulses.size()) - 1))
            hits.push(*next);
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
    // Named events and flashes carry their own name; only a reception with valid indices has one
    // built.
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
