#pragma once
// What one clock of the experiment sees: for every event, where the light
// sent from it first reaches that clock's worldline (the first crossing of
// the event's future light cone with the worldline), the time of that
// reception in the clock's own frame and the clock's reading there. A flash
// or a reflection sends light of its own: its first reception by the clock
// is the one the experiment found (only the ways the flash was sent, at the
// speed of light from its source in Galileo's physics). Light that never
// reaches the clock (a traveller gone, or not yet there) gives nothing.

#include "laboratory/Experiment.h"

#include <optional>
#include <vector>

namespace laboratory {

struct Sighting {
    spacetime::Point at; // the reception, reference frame
    double time = 0;     // its time in the observer's frame (see SeenBy::frame)
    std::optional<double> reading; // the clock's reading there
};

class SeenBy {
public:
    // `clock` an Experiment::clocks index; out of range, nothing is seen.
    SeenBy(const Experiment& experiment, int clock);

    int clock() const { return m_clock; }
    // The observer's frame: the frame the clock rests in, the reference
    // frame for a traveller.
    int frame() const { return m_frame; }
    // One a Experiment::events index.
    const std::vector<std::optional<Sighting>>& sightings() const { return m_sightings; }

    // The light of one event, as seen by one clock.
    static std::optional<Sighting> sighting(const Experiment& experiment, int clock, const Event& event);
    // The first reception by `clock` of the light sent at `sent` (not of its
    // reflections), among the experiment's events; null when there is none.
    static const Event* firstReception(const Experiment& experiment, int clock, const Event& sent);

private:
    static std::optional<Sighting> seen(const Experiment& experiment, int clock, const Event& event,
                                        const Event* reception);

    int m_clock = -1;
    int m_frame = 0;
    std::vector<std::optional<Sighting>> m_sightings;
};

} // namespace laboratory
