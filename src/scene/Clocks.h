#pragma once
// The two small figures of the train topics: a clock (a round face with one
// hand, on a light grey guide line through its centre over the whole height
// of the picture) and an observer (a grey stick figure left of a clock).
//
// Hand angles are radians from +x, counter-clockwise on screen; the topics
// keep degrees (90 = 12 o'clock, decreasing clockwise) and convert them with
// num::degreesToRadians.

#include "platform/Numbers.h"

class DrawingSurface;

class Clocks {
public:
    // Draws a clock centred at (X, Y) with its hand at angle alph. flag False
    // fills the face magenta; any other value leaves it open. Leaves DrawWidth
    // 1, FillColor magenta and FillStyle 0 (flag False) or 1 on the surface.
    void Clock(DrawingSurface& picture, num::Int16 X, num::Int16 Y, num::Single alph, num::Flag flag) const;

    // The hand's width in design pixels, 1 as designed; wider for a class
    // at the back of a room.
    void setHandWidth(int width) { m_handWidth = width < 1 ? 1 : width; }
    int handWidth() const { return m_handWidth; }

    // Draws a figure standing left of the clock centred at (X, Y). Leaves
    // DrawWidth 1, FillStyle 0 and FillColor (100, 100, 100) on the surface.
    void Observer(DrawingSurface& picture, num::Int16 X, num::Int16 Y) const;

    // Calibrated hands: every clock's hand makes one turn in SecondsPerTurn
    // seconds of its reading, as an hour hand does in twelve hours, so that
    // 3 s points at 3 o'clock. The angle is in the topics' degrees.
    static constexpr double SecondsPerTurn = 12;
    static num::Single handDegrees(double reading);

private:
    int m_handWidth = 1;
};
