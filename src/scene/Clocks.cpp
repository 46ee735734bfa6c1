#include "scene/Clocks.h"

#include "platform/DrawingSurface.h"

#include <cmath>

namespace {

const Color Black(0, 0, 0);
const Color Magenta(255, 0, 255);
const Color GuideGrey(200, 200, 200);
const Color FigureGrey(100, 100, 100);

// The clock radius follows the picture height: 19 units on the main picture.
num::Single clockRadius(const DrawingSurface& picture)
{
    return num::toSingle(picture.Height() / 300.0);
}

} // namespace

void Clocks::Clock(DrawingSurface& picture, num::Int16 X, num::Int16 Y, num::Single alph, num::Flag flag) const
{
    picture.SetDrawWidth(1);
    picture.DrawLine(X, 0, X, std::fabs(picture.ScaleHeight()), GuideGrey);

    const num::Single r = clockRadius(picture);

    picture.SetFillStyle(1);
    if (flag == num::FlagFalse)
        picture.SetFillStyle(0);
    picture.SetFillColor(Magenta);

    picture.DrawCircle(X, Y, r, Black);

    // Each offset is stored in single precision before it is added to the centre.
    const num::Single dx = num::toSingle(r * std::cos(static_cast<double>(alph)));
    const num::Single dy = num::toSingle(r * std::sin(static_cast<double>(alph)));
    picture.SetDrawWidth(m_handWidth);
    picture.DrawLine(X, Y, num::toSingle(X + static_cast<double>(dx)), num::toSingle(Y + static_cast<double>(dy)),
                     Black);
    picture.SetDrawWidth(1);
}

num::Single Clocks::handDegrees(double reading)
{
    return num::toSingle(90.0 - 360.0 * reading / SecondsPerTurn);
}

void Clocks::Observer(DrawingSurface& picture, num::Int16 X, num::Int16 Y) const
{
    picture.SetFillColor(FigureGrey);
    picture.SetFillStyle(0);

    const num::Single h = 8; // head radius
    // The body stands 12 units left of the clock's rim.
    const num::Int16 bx = num::toInt16(X - picture.Height() / 300.0 - 1.5 * h);
    const num::Int16 hy = static_cast<num::Int16>(Y + 40); // head centre
    const num::Int16 len = 30;                             // trunk and legs
    const num::Single shoulderY = num::toSingle(static_cast<double>(hy) - h - 4);
    const num::Int16 hip = static_cast<num::Int16>(hy - len);
    const num::Int16 feet = static_cast<num::Int16>(hy - 2 * len);

    // The head takes the pen width in force.
    picture.DrawCircle(bx, hy, h, Black);

    picture.SetDrawWidth(6);
    picture.DrawLine(bx, hy, bx, hip, FigureGrey);
    picture.DrawLine(bx, hip, bx - 10, feet, FigureGrey);
    picture.DrawLine(bx, hip, bx + 10, feet, FigureGrey);
    picture.DrawLine(bx - 8, shoulderY, bx + 8, shoulderY, FigureGrey);
    picture.DrawLine(bx - 8, shoulderY, bx - 8, hip, FigureGrey);
    picture.DrawLine(bx + 8, shoulderY, bx + 8, hip, FigureGrey);
    picture.SetDrawWidth(1);
}
