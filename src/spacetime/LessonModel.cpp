/*
 * Answers questions about one lesson run from worldlines and events stored in rest-frame
 * coordinates. Frame numbers become times in the pictured frame, so points are boosted there
 * before times are compared, and a crossing is boosted back. A boost keeps straight lines
 * straight, which is why the two ends of a worldline are enough for crossings and extents.
 */
#include "spacetime/LessonModel.h"

#include <algorithm>
#include <cmath>

namespace spacetime {

namespace {
// Lesson times are sums of a few thousand frame steps; an event exactly on a
// frame must count as reached on that frame.
constexpr double TimeSlack = 1e-9;
} // namespace

Point LessonModel::in(Referential frame, Point rest) const
{
    return frame == Referential::Rest ? rest : boost.toMoving(rest);
}

Point LessonModel::toRest(Referential frame, Point p) const
{
    return frame == Referential::Rest ? p : boost.toRest(p);
}

std::optional<Point> LessonModel::crossing(const Worldline& line, long frame) const
{
    const double t = now(frame);
    const Point a = in(pictured, line.from);
    const Point b = in(pictured, line.to);
    const double lo = std::min(a.t, b.t), hi = std::max(a.t, b.t);
    const double slack = TimeSlack * std::max(1.0, std::abs(t));
    if (t < lo - slack || t > hi + slack)
        return std::nullopt;
    // A worldline lying at a single instant has no slope to divide by, so its starting end is
    // used.
    const double s = hi > lo ? (t - a.t) / (b.t - a.t) : 0.0;
    return toRest(pictured, Point{t, a.x + s * (b.x - a.x)});
}

int LessonModel::reachedCount(long frame) const
{
    const double t = now(frame);
    int n = 0;
    for (const SpacetimeEvent& e : events)
        if (in(pictured, e.rest).t <= t + TimeSlack * std::max(1.0, std::abs(t)))
            ++n;
    return n;
}

Extent LessonModel::extent(double fraction) const
{
    const Boost b = boost.partial(fraction);
    Extent e;
    for (const Worldline& w : worldlines) {
        e.add(b.toMoving(w.from));
        e.add(b.toMoving(w.to));
    }
    for (const SpacetimeEvent& ev : events)
        e.add(b.toMoving(ev.rest));
    return e;
}

double LessonModel::reading(const Worldline& clock, const SpacetimeEvent& event) const
{
    return in(clock.restsIn, event.rest).t;
}

std::vector<Point> LessonModel::properTimeTicks(const Worldline& clock, double step) const
{
    std::vector<Point> ticks;
    const double r0 = reading(clock, clock.from), r1 = reading(clock, clock.to);
    // The negated comparisons also turn away NaN, and the last test bounds the number of ticks.
    if (!(step > 0) || !(r1 > r0) || (r1 - r0) / step > 10000)
        return ticks;
    // Its own time grows linearly along a straight worldline.
    for (double k = std::ceil(r0 / step - TimeSlack); k * step <= r1 + TimeSlack; ++k) {
        const double f = (k * step - r0) / (r1 - r0);
        ticks.push_back({clock.from.t + f * (clock.to.t - clock.from.t), clock.from.x + f * (clock.to.x - clock.from.x)});
    }
    return ticks;
}

} // namespace spacetime
