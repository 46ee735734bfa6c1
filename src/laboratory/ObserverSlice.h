#pragma once
// The world as one observer finds it at one instant of its own time: where
// every clock, train end, light pulse and recent event lies along the
// observer's line of simultaneity t' = T, read from the experiment's
// worldlines (lengths come out contracted because the worldlines are cut
// there, nothing re-derives it). Positions are the observer's x'.

#include "laboratory/Experiment.h"
#include "laboratory/FrameChange.h"

#include <optional>
#include <vector>

namespace laboratory {

struct Span {
    double from = 0;
    double to = 0;
    double length() const { return to - from; }
};

class ObserverSlice {
public:
    struct ClockAt {
        int clock = -1; // Experiment::clocks index
        double x = 0;
        double reading = 0;
    };
    struct TrainAt {
        int train = -1; // Experiment::trains index
        double rear = 0;
        double front = 0;
    };
    struct MirrorAt {
        int mirror = -1; // Experiment::mirrors index
        double x = 0;
    };
    struct PulseAt {
        int pulse = -1; // Experiment::pulses index
        double x = 0;
    };
    struct FlashAt {
        int event = -1; // Experiment::events index
        double x = 0;
        double age = 0; // observer time since it happened
    };
    struct Now {
        std::vector<ClockAt> clocks;
        std::vector<TrainAt> trains;
        std::vector<MirrorAt> mirrors;
        std::vector<PulseAt> pulses;
        std::vector<FlashAt> flashes;
    };

    ObserverSlice(const Experiment& experiment, const FrameChange& observer);

    // Everything that exists at observer time T; events show for `flashFor`
    // of observer time after they happen.
    Now at(double T, double flashFor) const;
    // The clocks, trains and mirrors alone at T (SliceIndex finds the rest quickly).
    Now bodiesAt(double T) const;

    // The reference event where a worldline meets t' = T, if it exists then.
    std::optional<spacetime::Point> crossing(const Worldline& line, double T) const;
    // The observer's x of a pulse at T, once it is emitted.
    std::optional<double> pulseAt(const Pulse& pulse, double T) const;

    spacetime::Point observed(spacetime::Point reference) const { return m_observer.fromReference(reference); }

    // The observer times the window plays: every event, with a margin.
    Span timeSpan() const;
    // The observer positions the scene shows: clocks, trains and events
    // over timeSpan(), with a margin. Light pulses fly out of it.
    Span placeSpan() const;

private:
    const Experiment& m_experiment;
    FrameChange m_observer;
    double m_a = 1; // t' = a t + b x
    double m_b = 0;
};

} // namespace laboratory
