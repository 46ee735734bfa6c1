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

} // namespace laboratory
