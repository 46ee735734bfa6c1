#pragma once
// The outdoor background of the topics watched from the rails: a sky that
// shades from white at the horizon to light blue upwards, and a flat green
// ground below the horizon. The ground colour is published so the topics can
// give their clock labels the same background.

#include "platform/Numbers.h"

class DrawingSurface;

class Sky {
public:
    // The ground colour, (100, 255, 100).
    num::Int16 Red() const { return 100; }
    num::Int16 Green() const { return 255; }
    num::Int16 Blue() const { return 100; }

    // Repaints the whole of Pi (sky bands, then ground) and erases the label
    // strip PictLabel to the ground colour.
    void MySky(DrawingSurface& Pi, DrawingSurface& PictLabel) const;

    // Height of the horizon above the bottom edge, in scale units.
    static constexpr num::Int16 Horizon = 145;
};
