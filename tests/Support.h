#pragma once
// Small helpers shared by the tests.
#include "platform/Color.h"
#include "platform/DrawingSurface.h"

#include <ostream>

inline std::ostream& operator<<(std::ostream& os, const Color& c)
{
    return os << '(' << c.red << ", " << c.green << ", " << c.blue << ')';
}

// A picture as the program's start-up leaves it: one unit per pixel, x from 0
// at the left, y from 0 at the bottom edge upwards, background (255, 255, 200).
class StartUpSurface : public DrawingSurface {
public:
    static constexpr Color Background{255, 255, 200};

    explicit StartUpSurface(int pixelWidth = 777, int pixelHeight = 380)
        : DrawingSurface(pixelWidth, pixelHeight)
    {
        SetScale(0, pixelHeight, pixelWidth, 0);
        SetBackColor(Background);
    }
};
