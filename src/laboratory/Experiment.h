#pragma once
// A scenario computed in one physics: the frames, the worldlines of its
// clocks, trains and travellers, the light pulses and every event, named or
// flash or reception, in reference-frame coordinates. Everything the window
// draws and the events table lists comes from here.

#include "laboratory/FrameChange.h"
#include "laboratory/Light.h"
#include "laboratory/Scenario.h"
#include "laboratory/Worldline.h"

#include <optional>
#include <vector>

namespace laboratory {

// A clock whose readings the table shows: a clock, a car's clock or a
// traveller. Light pulses are received on these worldlines.
struct ClockLine {
    LocalText name;
    int object = -1; // the scenario object
    int car = -1;    // for a train, the car (from 0)
    Worldline line;
    int frame = -1;  // the frame a clock or car clock rests in; -1 for a traveller
    double x = 0;    // where it rests in that frame
};

// The two ends of a train or rod.
struct TrainBody {
    int object = -1;
    Worldline rear;
    Worldline front;
};

// A mirror at rest at x of its frame (a carried one in its train's frame).
struct MirrorLine {
    int object = -1;
    Worldline line;
    int frame = 0;
    double x = 0;
};

struct Event {
    enum class Kind { Named, Flash, Reception, Reflection };
    Kind kind = Kind::Named;
    LocalText name;      // empty for a reception: see Experiment::name
    spacetime::Point at; // reference frame
    // Where the event was given or found: its coordinates in that frame, as
    // exact as the scenario's figures. Every frame's coordinates are boosted
    // from these, so that near c no digit is lost through the reference frame.
    int home = 0;
    spacetime::Point homeAt;
    int object = -1;     // the scenario object behind a named event, a flash or a reflection (the mirror)
    int clock = -1;      // a reception: the clock that receives
    int pulse = -1;      // a reception or a reflection: the pulse received or reflected
};

// "horloge reçoit éclair": a reception's name in the language.
QString receptionName(const QString& clock, const QString& pulse, Language language);
// "miroir réfléchit éclair".
QString reflectionName(const QString& mirror, const QString& pulse, Language language);

class Experiment {
public:
    // Receptions stop there; the reader's caps keep real scenarios well below.
    static constexpr int maxReceptions = 50000;

    Experiment(const Scenario& scenario, Physics physics);

    Physics physics() const { return m_physics; }
    const Scenario& scenario() const { return m_scenario; }

    // One change a scenario frame, [0] being the reference frame.
    const std::vector<FrameChange>& frames() const { return m_frames; }
    // A free observer's frame at any beta in (-1, 1).
    FrameChange observer(double beta) const { return FrameChange(beta, m_physics); }
    spacetime::Point coordinates(const Event& event, int frame) const;

    const std::vector<ClockLine>& clocks() const { return m_clocks; }
    const std::vector<TrainBody>& trains() const { return m_trains; }
    const std::vector<MirrorLine>& mirrors() const { return m_mirrors; }
    const std::vector<Pulse>& pulses() const { return m_pulses; }
    const std::vector<Event>& events() const { return m_events; }
    // An event's name. A reception's ("horloge reçoit éclair") is made when
    // asked: thousands of them, each a new pair of long texts, would cost
    // more than the rest of the experiment.
    LocalText name(const Event& event) const;
    // Whether receptions were left out at maxReceptions.
    bool truncated() const { return m_truncated; }

    // A clock's reading at an event on its worldline; nothing elsewhere.
    std::optional<double> reading(int clock, const Event& event) const;
    // A clock's reading at reference time t; nothing where it does not exist.
    std::optional<double> reading(int clock, double t) const;

private:
    void addWorldlines(int object);
    void addEmissions(int object);
    void addReflections();
    void addReceptions();
    void addFlash(const LocalText& name, int home, spacetime::Point homeAt, double sourceBeta, Direction direction,
                  int object, int emitter);
    // An event at `homeAt` of frame `home`, its reference coordinates filled in.
    Event placed(Event event, int home, spacetime::Point homeAt) const;
    Worldline restingLine(int frame, double x) const;
    int clockOf(int object) const;

    Scenario m_scenario;
    Physics m_physics;
    std::vector<FrameChange> m_frames;
    std::vector<ClockLine> m_clocks;
    std::vector<TrainBody> m_trains;
    std::vector<MirrorLine> m_mirrors;
    std::vector<Pulse> m_pulses;
    std::vector<Event> m_events;
    bool m_truncated = false;
};

} // namespace laboratory
