#pragma once
// The change of coordinates between the reference frame and a frame moving
// at `beta` relative to it, in either physics. Wraps spacetime::Boost with
// c = 1 and the common origin (0, 0).

#include "laboratory/Scenario.h"
#include "spacetime/Boost.h"

namespace laboratory {

class FrameChange {
public:
    FrameChange() = default; // the reference frame itself
    FrameChange(double beta, Physics physics);

    spacetime::Point fromReference(spacetime::Point p) const { return m_boost.toMoving(p); }
    spacetime::Point toReference(spacetime::Point p) const { return m_boost.toRest(p); }

    double beta() const { return m_boost.velocity(); }
    double gamma() const { return m_boost.gamma(); }
    // How fast a clock at rest in this frame runs, in reference time.
    double clockRate() const { return 1 / gamma(); }

private:
    spacetime::Boost m_boost;
};

// How fast a clock moving at `beta` runs, in reference time.
double clockRate(double beta, Physics physics);

// The observer `fraction` of the way (0 to 1) through a change of frame from
// velocity `from` to velocity `to`: in Einstein's physics the boost from the
// one to the other shared out by rapidity (every step a Lorentz boost, the
// velocities composing by the relativistic addition), in Galileo's a straight
// share of the velocity.
double turnedBeta(double from, double to, double fraction, Physics physics);

} // namespace laboratory
