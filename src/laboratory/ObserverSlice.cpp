#include "laboratory/ObserverSlice.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace laboratory {

namespace {

// The span of `values`, widened by a tenth of its length and at least
// `least` on each side.
Span withMargin(double low, double high, double least)
{
    // The negated test also catches the untouched bounds, low at +infinity and high at -infinity,
    // when nothing was measured.
    if (!(low <= high))
        return {-least, least};
    // With least = 1, 0 to 50 gets a margin of 5 and becomes -5 to 55, while 0 to 4 gets 1 and
    // becomes -1 to 5.
    const double margin = std::max(least, (high - low) / 10);
    return {low - margin, high + margin};
}

} // namespace

ObserverSlice::ObserverSlice(const Experiment& experiment, const FrameChange& observer)
    : m_experiment(experiment)
    , m_observer(observer)
{
    // The observer's time is linear in reference coordinates (common origin).
    m_a = observer.fromReference({1, 0}).t;
    m_b = observer.fromReference({0, 1}).t;
}

std::optional<spacetime::Point> ObserverSlice::crossing(const Worldline& line, double T) const
{
    for (const Worldline::Piece& piece : line.pieces()) {
        const double slope = m_a + m_b * piece.velocity; // > 0 below the speed of light
        if (!(slope > 0))
            continue;
        // Puts x = anchor.x + v (t - anchor.t) into T = m_a t + m_b x and solves for t. With m_a =
        // 1.25, m_b = -0.75, a body at rest at x = 4 and T = 0, t = 3 / 1.25 = 2.4.
        const double t = (T - m_b * (piece.anchor.x - piece.velocity * piece.anchor.t)) / slope;
        // Rounding could otherwise lose an instant that falls on a joint between two pieces. The
        // tolerance grows with t: 1e-9 up to |t| = 1, 1e-6 at 1000. Where both pieces match, the
        // earlier in the list wins.
        const double tolerance = 1e-9 * std::max(1.0, std::abs(t));
        if (t >= piece.from - tolerance && t <= piece.to + tolerance)
            return spacetime::Point{t, piece.position(t)};
    }
    return std::nullopt;
}

std::optional<double> ObserverSlice::pulseAt(const Pulse& pulse, double T) const
{
    const double slope = m_a + m_b * pulse.speed;
    if (!(slope > 0))
        return std::nullopt;
    const spacetime::Point& e = pulse.emission;
    const double t = (T - m_b * (e.x - pulse.speed * e.t)) / slope;
    if (t < e.t || t > pulse.end)
        return std::nullopt;
    return observed({t, e.x + pulse.speed * (t - e.t)}).x;
}

std::vector<double> ObserverSlice::stars(const Experiment& experiment)
{
    std::vector<double> places;
    for (const ClockLine& clock : experiment.clocks()) {
        if (clock.frame >= 0)
            continue; // a clock at rest in a frame never turns
        const Worldline::Piece* moving = nullptr; // the last piece that moved
        for (const Worldline::Piece& piece : clock.line.pieces()) {
            if (piece.velocity == 0)
                continue;
            if (moving && (moving->velocity > 0) != (piece.velocity > 0) && std::isfinite(moving->to)) {
                const spacetime::Point turn{moving->to, moving->position(moving->to)};
                const bool known = std::any_of(places.begin(), places.end(), [&](double x) {
                    return std::abs(x - turn.x) <= sameEventTolerance(turn);
                });
                if (!known)
                    places.push_back(turn.x);
            }
            moving = &piece;
        }
    }
    return places;
}

ObserverSlice::Now ObserverSlice::bodiesAt(double T) const
{
    Now now;
    // A star rests at X of the reference frame: it meets t' = T at t where
    // a t + b X = T.
    const std::vector<double> places = stars(m_experiment);
    for (int i = 0; i < int(places.size()); ++i) {
        const double X = places[std::size_t(i)];
        now.stars.push_back({i, observed({(T - m_b * X) / m_a, X}).x});
    }
    const auto& clocks = m_experiment.clocks();
    for (int c = 0; c < int(clocks.size()); ++c) {
        if (const auto p = crossing(clocks[std::size_t(c)].line, T)) {
            if (const auto reading = clocks[std::size_t(c)].line.reading(p->t))
                now.clocks.push_back({c, observed(*p).x, *reading});
        }
    }
    const auto& trains = m_experiment.trains();
    for (int i = 0; i < int(trains.size()); ++i) {
        const auto rear = crossing(trains[std::size_t(i)].rear, T);
        const auto front = crossing(trains[std::size_t(i)].front, T);
        if (rear && front)
            now.trains.push_back({i, observed(*rear).x, observed(*front).x});
    }
    const auto& mirrors = m_experiment.mirrors();
    for (int i = 0; i < int(mirrors.size()); ++i)
        if (const auto at = crossing(mirrors[std::size_t(i)].line, T))
            now.mirrors.push_back({i, observed(*at).x});
    return now;
}

ObserverSlice::Now ObserverSlice::at(double T, double flashFor) const
{
    Now now = bodiesAt(T);
    const auto& pulses = m_experiment.pulses();
    for (int i = 0; i < int(pulses.size()); ++i)
        if (const auto x = pulseAt(pulses[std::size_t(i)], T))
            now.pulses.push_back({i, *x});
    const auto& events = m_experiment.events();
    for (int i = 0; i < int(events.size()); ++i) {
        const spacetime::Point p = observed(events[std::size_t(i)].at);
        const double age = T - p.t;
        // The flash shows from age 0 up to, but not including, flashFor.
        if (age >= 0 && age < flashFor)
            now.flashes.push_back({i, p.x, age});
    }
    return now;
}

Span ObserverSlice::timeSpan() const
{
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    for (const Event& event : m_experiment.events()) {
        const double t = observed(event.at).t;
        low = std::min(low, t);
        high = std::max(high, t);
    }
    // Without events the span is 0 to 10, which the margin widens to -1 to 11.
    if (!(low <= high)) {
        low = 0;
        high = 10;
    }
    return withMargin(low, high, 1);
}

Span ObserverSlice::placeSpan() const
{
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    auto take = [&](double x) {
        low = std::min(low, x);
        high = std::max(high, x);
    };
    const Span times = timeSpan();
    for (const Event& event : m_experiment.events())
        take(observed(event.at).x);
    // A worldline is straight between its joints, so its farthest places over
    // the times played are where it enters, turns and leaves: a few points a
    // line, whatever the number of events.
    auto line = [&](const Worldline& worldline) {
        for (double T : {times.from, times.to})
            if (const auto p = crossing(worldline, T))
                take(observed(*p).x);
        for (const Worldline::Piece& piece : worldline.pieces())
            for (double t : {piece.from, piece.to}) {
                // A piece may have no finite end; the crossings at both ends of the time span
                // bound it instead.
                if (!std::isfinite(t))
                    continue;
                const spacetime::Point p = observed({t, piece.position(t)});
                if (p.t >= times.from && p.t <= times.to)
                    take(p.x);
            }
    };
    for (const ClockLine& clock : m_experiment.clocks())
        line(clock.line);
    for (const TrainBody& train : m_experiment.trains()) {
        line(train.rear);
        line(train.front);
    }
    return withMargin(low, high, 1);
}

} // namespace laboratory
