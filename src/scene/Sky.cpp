#include "scene/Sky.h"

#include "platform/DrawingSurface.h"

void Sky::MySky(DrawingSurface& Pi, DrawingSurface& PictLabel) const
{
    Pi.Clear();

    // 256 bands, each two units tall; every band's upper edge is covered by
    // the next one, so each band shows one unit. Red and green drop by one
    // every two bands. The width is read in pixels from the twip width.
    num::Int16 W = 0;
    for (num::Int16 i = 0; i <= 255; ++i) {
        W = num::intDiv16(Pi.Width(), 15);
        const int level = 255 - i / 2;
        Pi.FillBox(0, Horizon + i, W, Horizon + 1 + i, Color(level, level, 255));
    }

    // The ground goes on last and so also covers the lower edge of the first band.
    const Color ground(Red(), Green(), Blue());
    Pi.FillBox(0, Horizon, W, 0, ground);

    PictLabel.SetBackColor(ground);
}
