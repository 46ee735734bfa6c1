#pragma once
// The world as one observer finds it at one instant of its own time: where
// every clock, train end, light pulse and recent event lies along the
// observer's line of simultaneity t' = T, read from the experiment's
// worldlines (lengths come out contracted because the worldlines are cut
// there, nothing re-derives it). Positions are the observer's x'.
// Where a traveller turns back there is a star, at rest in the reference
// frame: it is no object of the scenario and no event, only a landmark.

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
    // A star where a traveller turns back (see stars()).
    struct StarAt {
        int star = -1; // stars() index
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
        std::vector<StarAt> stars;
    };

    ObserverSlice(const Experiment& experiment, const FrameChange& observer);

    // Everything that exists at observer time T; events show for `flashFor`
    // of observer time after they happen.
    Now at(double T, double flashFor) const;
    // The clocks, trains, mirrors and stars alone at T (SliceIndex finds the rest quickly).
    Now bodiesAt(double T) const;

    // The reference event where a worldline meets t' = T, if it exists then.
    std::optional<spacetime::Point> crossing(const Worldline& line, double T) const;
    // The observer's x of a pulse at T, once it is emitted.
    std::optional<double> pulseAt(const Pulse& pulse, double T) const;

    spacetime::Point observed(spacetime::Point reference) const { return m_observer.fromReference(reference); }

    // The reference x of every place where a traveller turns back: where
    // one leg ends and the next that moves goes the other way (a pause at
    // rest between them changes nothing). One star a place, however many
    // travellers turn there, in the order of the travellers and their turns.
    static std::vector<double> stars(const Experiment& experiment);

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
