#include "laboratory/SeenBy.h"

#include <algorithm>
#include <cmath>

namespace laboratory {

std::optional<Sighting> SeenBy::sighting(const Experiment& x, int clock, const Event& event)
{
    if (clock < 0 || clock >= int(x.clocks().size()))
        return std::nullopt;
    const ClockLine& on = x.clocks()[std::size_t(clock)];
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
    const int frame = on.frame >= 0 ? on.frame : 0;
    return Sighting{at, x.frames()[std::size_t(frame)].fromReference(at).t, on.line.reading(*first)};
}

SeenBy::SeenBy(const Experiment& x, int clock)
{
    if (clock < 0 || clock >= int(x.clocks().size()))
        return;
    m_clock = clock;
    m_frame = std::max(0, x.clocks()[std::size_t(clock)].frame);
    m_sightings.reserve(x.events().size());
    for (const Event& event : x.events())
        m_sightings.push_back(sighting(x, clock, event));
}

} // namespace laboratory
