#include "laboratory/SliceIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace laboratory {

namespace {

// Candidates are taken this far beyond the edges (relative to the times'
// size) and tested exactly as the full scan tests them.
double slack(double T, double span)
{
    return 1e-9 * std::max({1.0, std::abs(T), std::abs(span)});
}

template <class Timed> bool earlier(double t, const Timed& timed)
{
    return t < timed.t;
}

} // namespace

SliceIndex::SliceIndex(const Experiment& experiment, const FrameChange& observer)
    : m_experiment(&experiment)
    , m_slice(experiment, observer)
    , m_beta(observer.beta())
    , m_gamma(observer.gamma())
{
    const std::vector<Event>& events = experiment.events();
    m_events.reserve(events.size());
    for (int i = 0; i < int(events.size()); ++i) {
        const spacetime::Point p = m_slice.observed(events[std::size_t(i)].at);
        m_events.push_back({p.t, p.x, i});
    }
    const std::vector<Pulse>& pulses = experiment.pulses();
    m_lines.reserve(pulses.size());
    for (const Pulse& pulse : pulses) {
        const spacetime::Point from = m_slice.observed(pulse.emission);
        const spacetime::Point later = m_slice.observed({pulse.emission.t + 1, pulse.emission.x + pulse.speed});
        m_lines.push_back({from.t, from.x, (later.x - from.x) / (later.t - from.t)});
    }
    const auto byTime = [](const Timed& a, const Timed& b) { return a.t < b.t || (a.t == b.t && a.index < b.index); };
    std::sort(m_events.begin(), m_events.end(), byTime);
}

bool SliceIndex::serves(const Experiment* experiment, const FrameChange& observer) const
{
    return experiment == m_experiment && observer.beta() == m_beta && observer.gamma() == m_gamma;
}

std::vector<ObserverSlice::FlashAt> SliceIndex::flashes(double T, double flashFor) const
{
    std::vector<ObserverSlice::FlashAt> found;
    const double margin = slack(T, flashFor);
    const double from = T - flashFor - margin;
    auto it = std::lower_bound(m_events.begin(), m_events.end(), from,
                               [](const Timed& e, double t) { return e.t < t; });
    const auto end = std::upper_bound(it, m_events.end(), T + margin, earlier<Timed>);
    for (; it != end; ++it) {
        const double age = T - it->t;
        if (age >= 0 && age < flashFor)
            found.push_back({it->index, it->x, age});
    }
    std::sort(found.begin(), found.end(),
              [](const ObserverSlice::FlashAt& a, const ObserverSlice::FlashAt& b) { return a.event < b.event; });
    return found;
}

// Every pulse emitted by T is in flight, unless a mirror stopped it (which
// pulseAt says). Going through them in their own order gives the answer in
// that order, with no sorting, and the look at each emission time costs far
// less than the pulse's place.
std::vector<ObserverSlice::PulseAt> SliceIndex::pulses(double T) const
{
    const double everywhere = std::numeric_limits<double>::infinity();
    return pulses(T, Span{-everywhere, everywhere});
}

std::vector<ObserverSlice::PulseAt> SliceIndex::pulses(double T, Span within) const
{
    std::vector<ObserverSlice::PulseAt> found;
    const double until = T + slack(T, 0);
    const bool everywhere = std::isinf(within.from) && std::isinf(within.to);
    const std::vector<Pulse>& pulses = m_experiment->pulses();
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const Line& line = m_lines[i];
        if (!(line.t <= until))
            continue;
        if (!everywhere) {
            // Where its straight line puts it, to far better than the margin.
            const double x = line.x + line.speed * (T - line.t);
            const double margin = 1e-9 * (1 + std::abs(line.x) + std::abs(x) + std::abs(T - line.t));
            if (x < within.from - margin || x > within.to + margin)
                continue;
        }
        if (const auto x = m_slice.pulseAt(pulses[i], T))
            if (everywhere || (*x >= within.from && *x <= within.to))
                found.push_back({int(i), *x});
    }
    return found;
}

} // namespace laboratory
