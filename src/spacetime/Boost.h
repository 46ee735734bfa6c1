#pragma once
// The change of coordinates from the frame at rest (rails, laboratory) to the
// frame moving along +x at `velocity` (train, rockets): the Lorentz
// transformation, or the Galilean one where speeds simply add. Both frames
// give the origin event the same coordinates.

#include "spacetime/Point.h"

namespace spacetime {

class Boost {
public:
    Boost() = default;
    static Boost lorentz(double velocity, double c, Point origin = {});
    static Boost galilean(double velocity, Point origin = {});

    Point toMoving(Point rest) const;
    Point toRest(Point moving) const;

    // The same kind of change, `fraction` of the way (0: none, 1: this one):
    // for Lorentz the rapidity is shared out, so every step is itself a
    // Lorentz transformation and keeps every interval.
    Boost partial(double fraction) const;

    double velocity() const { return m_velocity; }
    double c() const { return m_c; }
    bool relativistic() const { return m_lorentz; }
    double gamma() const;
    Point origin() const { return m_origin; }

private:
    Boost(double velocity, double c, bool lorentz, Point origin);
    Point apply(Point p, double velocity) const;

    double m_velocity = 0;
    double m_c = 1;
    bool m_lorentz = true;
    Point m_origin;
};

} // namespace spacetime
