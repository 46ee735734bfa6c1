#pragma once
// The events and light pulses of an experiment ordered by one observer's
// time, so that what shows at an instant is found by a binary search and a
// walk over what is found (O(log n + k)) instead of a look at all 21 000
// events of a large scenario at every played frame. The answers are those of
// ObserverSlice::at, in the same order: the exact tests are made again on
// the few candidates near the edges.

#include "laboratory/ObserverSlice.h"

#include <vector>

namespace laboratory {

class SliceIndex {
public:
    SliceIndex(const Experiment& experiment, const FrameChange& observer);

    // Whether this index was made for that experiment and observer.
    bool serves(const Experiment* experiment, const FrameChange& observer) const;

    // The events that happened within `flashFor` before T, in events' order.
    std::vector<ObserverSlice::FlashAt> flashes(double T, double flashFor) const;
    // The pulses emitted by T, where they are then, in pulses' order (a look
    // at each pulse's emission time: all those emitted are in flight).
    std::vector<ObserverSlice::PulseAt> pulses(double T) const;
    // Those of them within `within` (observer places) only: a pulse far
    // from it is passed over after a look at its straight line, and the
    // places of the others are the exact ones above.
    std::vector<ObserverSlice::PulseAt> pulses(double T, Span within) const;

private:
    struct Timed {
        double t = 0; // observer time
        double x = 0; // observer place (events)
        int index = -1;
    };
    const Experiment* m_experiment;
    ObserverSlice m_slice;
    double m_beta;
    double m_gamma;
    std::vector<Timed> m_events;  // by observer time
    // Each pulse's line in the observer's frame, in pulses' order: where and
    // when it was emitted, and its speed.
    struct Line {
        double t = 0;
        double x = 0;
        double speed = 0;
    };
    std::vector<Line> m_lines;
};

} // namespace laboratory
