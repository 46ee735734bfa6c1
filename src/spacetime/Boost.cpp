/*
 * Converts events between two frames in uniform relative motion. Both directions go through one
 * formula and differ only in the sign of the velocity, so each undoes the other up to rounding. In
 * the Lorentz case the speed must stay below c, or gamma is not finite.
 */
#include "spacetime/Boost.h"

#include <cmath>

namespace spacetime {

Boost::Boost(double velocity, double c, bool lorentz, Point origin)
    : m_velocity(velocity)
    , m_c(c)
    , m_lorentz(lorentz)
    , m_origin(origin)
{
}

Boost Boost::lorentz(double velocity, double c, Point origin)
{
    return Boost(velocity, c, true, origin);
}

Boost Boost::galilean(double velocity, Point origin)
{
    return Boost(velocity, 1, false, origin);
}

double Boost::gamma() const
{
    if (!m_lorentz)
        return 1;
    const double beta = m_velocity / m_c;
    return 1 / std::sqrt(1 - beta * beta);
}

Point Boost::apply(Point p, double velocity) const
{
    const double dt = p.t - m_origin.t;
    const double dx = p.x - m_origin.x;
    if (!m_lorentz)
        return {m_origin.t + dt, m_origin.x + dx - velocity * dt};
    const double beta = velocity / m_c;
    const double g = 1 / std::sqrt(1 - beta * beta);
    return {m_origin.t + g * (dt - beta * dx / m_c), m_origin.x + g * (dx - velocity * dt)};
}

Point Boost::toMoving(Point rest) const
{
    return apply(rest, m_velocity);
}

Point Boost::toRest(Point moving) const
{
    return apply(moving, -m_velocity);
}

Boost Boost::partial(double fraction) const
{
    if (!m_lorentz)
        return Boost(m_velocity * fraction, m_c, false, m_origin);
    // Rapidities add where speeds do not: half of 0.8 c is 0.5 c, since two boosts of 0.5 c
    // combine to 0.8 c.
    const double rapidity = std::atanh(m_velocity / m_c);
    return Boost(m_c * std::tanh(rapidity * fraction), m_c, true, m_origin);
}

} // namespace spacetime
