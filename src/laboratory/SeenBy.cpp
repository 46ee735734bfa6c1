#include "laboratory/SeenBy.h"

#include <algorithm>
#include <cmath>

namespace laboratory {

namespace {

bool sendsLight(const Event& event)
{
    return event.kind == Event::Kind::Flash || event.kind == Event::Kind::Reflection;
}

} // namespace

const Event* SeenBy::firstReception(const Experiment& x, int clock, const Event& sent)
{
    const int emission = int(&sent - x.events().data());
    const Event* first = nullptr;
    for (const Event& r : x.events())
        if (r.kind == Event::Kind::Reception && r.clock == clock
            && x.pulses()[std::size_t(r.pulse)].event == emission && (!first || r.at.t < first->at.t))
            first = &r;
    return first;
}

std::optional<Sighting> SeenBy::sighting(const Experiment& x, int clock, const Event& event)
{
    if (clock < 0 || clock >= int(x.clocks().size()))
        return std::nullopt;
    return seen(x, clock, event, sendsLight(event) ? firstReception(x, clock, event) : nullptr);
}

std::optional<Sighting> SeenBy::seen(const Experiment& x, int clock, const Event& event, const Event* reception)
{
    const ClockLine& on = x.clocks()[std::size_t(clock)];
    const int frame = on.frame >= 0 ? on.frame : 0;
    if (sendsLight(event)) {
        // A source does not receive its own flash: it sees it where it is.
        if (!reception && on.line.pieceThrough(event.at) >= 0)
            reception = &event;
        if (!reception)
            return std::nullopt;
        const std::optional<double> reading = x.reading(clock, *reception);
        return Sighting{reception->at, x.coordinates(*reception, frame).t,
                        reading ? reading : on.line.reading(reception->at.t)};
    }
    if (on.frame >= 0 && x.physics() == Physics::Einstein) {
        // In the clock's own frame light covers the distance from the event
        // in as much time; computed there, from the event's own coordinates,
        // no digit is lost through the reference frame.
        const spacetime::Point sent = x.coordinates(event, on.frame);
        const double time = sent.t + std::abs(on.x - sent.x);
        const spacetime::Point at = x.frames()[std::size_t(on.frame)].toReference({time, on.x});
        return Sighting{at, time, time};
    }
    // Light sent both ways from the event, at c in the reference frame; the
    // first meeting of either with the worldline.
    std::optional<double> first;
    for (int direction : {-1, 1}) {
        Pulse light;
        light.emission = event.at;
        light.speed = pulseSpeed(direction, 0, x.physics());
        const std::vector<double> met = meetings(light, on.line, x.physics());
        if (!met.empty() && (!first || met.front() < *first))
            first = met.front();
    }
    if (!first)
        return std::nullopt;
    const std::optional<double> where = on.line.position(*first);
    if (!where)
        return std::nullopt;
    const spacetime::Point at{*first, *where};
    return Sighting{at, x.frames()[std::size_t(frame)].fromReference(at).t, on.line.reading(*first)};
}

SeenBy::SeenBy(const Experiment& x, int clock)
{
    if (clock < 0 || clock >= int(x.clocks().size()))
        return;
    m_clock = clock;
    m_frame = std::max(0, x.clocks()[std::size_t(clock)].frame);
    // Each emission's first reception by the clock, in one pass.
    const std::vector<Event>& events = x.events();
    std::vector<const Event*> first(events.size(), nullptr);
    for (const Event& r : events)
        if (r.kind == Event::Kind::Reception && r.clock == clock) {
            const int sent = x.pulses()[std::size_t(r.pulse)].event;
            if (sent >= 0 && sent < int(events.size()) && (!first[std::size_t(sent)] || r.at.t < first[std::size_t(sent)]->at.t))
                first[std::size_t(sent)] = &r;
        }
    m_sightings.reserve(events.size());
    for (std::size_t i = 0; i < events.size(); ++i)
        m_sightings.push_back(seen(x, clock, events[i], first[i]));
}

} // namespace laboratory
