#pragma once
// The train seen from the rails: a rounded rear end car, three middle cars
// and a rounded front end car on a black rail, plus the view from inside a
// car (WagonReference, in WagonReference.cpp).
//
// The two end-car parameters, the nose angle and the nose radius, fix the
// length of every car: the slanted top of an end car is tangent to its
// rounded nose where the two meet. A train drawn at x0 spans x0 - L to
// x0 + 4L (L = WagonLength()) and y0 to y0 + 2r.

#include "platform/Color.h"
#include "platform/Numbers.h"

class DrawingSurface;

class TGV {
public:
    // Write-only parameters: the nose angle alpha (radians) and radius rds.
    void angle(num::Single alpha) { m_alpha = alpha; }
    void radius(num::Single rds) { m_radius = rds; }

    // L = r + r(2 sin a - 1) / cos a: the length of every car.
    num::Single WagonLength() const;

    // Draws the five cars with the rear joint at x0 and their bottom at y0,
    // then the rail across the whole surface at y0 - 2. Leaves FillStyle 1.
    void Train(DrawingSurface& pict, num::Single x0, num::Single y0) const;

    // The pale yellow of the car's interior, (255, 255, 150).
    num::Int16 Red() const { return 255; }
    num::Int16 Green() const { return 255; }
    num::Int16 Blue() const { return 150; }

    // The inside of a car: wall, window with ground, sky, a cloud and, when
    // vrel is True and xPos lies inside the opening, a black post at xPos.
    // Erases pict2 to the pale yellow. Leaves FillStyle 0, FillColor
    // (220, 220, 220) on pict.
    void WagonReference(DrawingSurface& pict, DrawingSurface& pict2, num::Int16 xPos, num::Flag vrel) const;

private:
    void Nose(DrawingSurface& pict, num::Single xJoint, num::Single yBottom, num::Flag isFront) const;
    void Wagon(DrawingSurface& pict, num::Single xLeft, num::Single yBottom, num::Single halfHeight) const;
    void Cloud(DrawingSurface& pict, num::Int16 xCloud) const;

    num::Single m_alpha = 0; // nose angle
    num::Single m_radius = 0; // nose radius, half the car height
};
