/*
 * Chooses Einstein's or Galileo's formulas for a frame's boost, a moving clock's rate and a
 * partial change of velocity.
 */
#include "laboratory/FrameChange.h"

#include <cmath>

namespace laboratory {

FrameChange::FrameChange(double beta, Physics physics)
    : m_boost(physics == Physics::Einstein ? spacetime::Boost::lorentz(beta, 1) : spacetime::Boost::galilean(beta))
{
}

double clockRate(double beta, Physics physics)
{
    return physics == Physics::Einstein ? std::sqrt(1 - beta * beta) : 1.0;
}

double turnedBeta(double from, double to, double fraction, Physics physics)
{
    if (fraction <= 0)
        return from;
    if (fraction >= 1)
        return to;
    if (physics == Physics::Galilee)
        return from + fraction * (to - from);
    // Halfway from 0 to 0.8 gives tanh(atanh(0.8) / 2) = 0.5, not 0.4.
    const double a = std::atanh(from), b = std::atanh(to);
    return std::tanh(a + fraction * (b - a));
}

} // namespace laboratory
