#pragma once
// A lesson's setup as a laboratory scenario, built from the lesson's own
// physics model (spacetime::LessonModel): its frame at rest and its moving
// frame, a clock at rest in its frame for every clock and body of the lesson,
// the lesson's light signals as a flash of the body they leave, and its other
// events (passings) as named events. The laboratory then computes the
// receptions itself, so the signals' arrivals come out of its own physics.
//
// Only lessons whose motion is relativistic (speeds of a sizeable fraction of
// c, in light-seconds) make a scenario: time dilation, the train's reference,
// and the three cases of simultaneity (the non-relativistic one opens in
// Galileo's physics). The relative-velocity and moving-length lessons run
// at 100 m/s, where nothing relativistic shows: they make none.

#include "laboratory/Scenario.h"
#include "spacetime/LessonModel.h"

#include <QCoreApplication>

#include <optional>

namespace laboratory {

class LessonScenario {
    Q_DECLARE_TR_FUNCTIONS(laboratory::LessonScenario)

public:
    static bool opens(spacetime::LessonId lesson);
    // The scenario of the lesson run `model`; none for the lessons that do
    // not open (see opens()). Frame 0 is the lesson's frame at rest, frame 1
    // its moving frame, both with the lesson's origin.
    static std::optional<Scenario> from(const spacetime::LessonModel& model);
    // The lesson's title, in French and in the language installed.
    static LocalText title(spacetime::LessonId lesson);
};

} // namespace laboratory
