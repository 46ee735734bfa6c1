// The view from inside a car: pale yellow floor, yellow wall, a shaded
// ceiling, and a window showing ground, sky, a drifting cloud and the post
// that passes by.

#include "scene/TGV.h"

#include "platform/DrawingSurface.h"

#include <cmath>

namespace {

const Color Black(0, 0, 0);
const Color FrameMagenta(255, 0, 255);
const Color GroundGreen(0, 255, 0);
const Color White(255, 255, 255);
const Color PuffRim(250, 250, 250);
const Color CloudBase(220, 220, 220);

} // namespace

void TGV::WagonReference(DrawingSurface& pict, DrawingSurface& pict2, num::Int16 xPos, num::Flag vrel) const
{
    pict.Clear();

    const num::Int16 W = num::toInt16(pict.ScaleWidth());
    const num::Int16 H = num::toInt16(std::fabs(pict.ScaleHeight()));
    const int q = H / 4; // top of the floor
    const int t = H - q; // bottom of the ceiling

    const Color pale(Red(), Green(), Blue());
    pict2.SetBackColor(pale);
    pict.SetBackColor(pale);

    // Wall.
    pict.FillBox(0, q, W, t, Color(Red(), Green(), 0));

    // Ceiling, one unit per band, darkening towards the top.
    for (int v = 0; v <= q; ++v)
        pict.FillBox(0, t + v, W, t + v + 1, Color(0, 255 - v, 255 - v));

    pict.DrawLine(0, q, W, q, Black);
    pict.DrawLine(0, t, W, t, Black);

    // Window frame, then the sky seen through it, lightest at the bottom.
    pict.FillBox(15, t - 10, W - 15, q + 10, FrameMagenta);
    int c = 0;
    for (int j = q + 40; j <= t - 21; ++j) {
        ++c;
        if (c > 255)
            c = 255;
        pict.FillBox(25, j, W - 25, j + 1, Color(255 - c, 255 - c, 255));
    }

    // The cloud drifts at a fifth of the post's speed (\ truncates toward zero).
    Cloud(pict, static_cast<num::Int16>(xPos / 5 + 400));

    pict.FillBox(25, q + 20, W - 25, q + 40, GroundGreen);

    // The post is drawn only while its left side is strictly inside the opening.
    if (vrel != num::FlagFalse && 25 < xPos && xPos < W - 25)
        pict.FillBox(xPos, t - 20, xPos + 5, q + 20, Black);
}

void TGV::Cloud(DrawingSurface& pict, num::Int16 xCloud) const
{
    const num::Int16 a = num::toInt16(std::fabs(pict.ScaleHeight()) - 150);
    const int x = xCloud;

    pict.SetFillStyle(0);
    pict.SetFillColor(White);
    pict.DrawCircle(x - 36, a + 5, 5, PuffRim);
    pict.DrawCircle(x + 36, a + 5, 5, PuffRim);
    pict.DrawCircle(x - 20, a + 7, 10, White);
    pict.DrawCircle(x, a + 9, 12, White);
    pict.DrawCircle(x + 20, a + 7, 10, White);

    pict.SetFillColor(CloudBase);
    pict.DrawEllipse(x, a, 40, CloudBase, 0.09);
}
