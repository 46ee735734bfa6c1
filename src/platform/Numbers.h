#pragma once
// The arithmetic the lessons are written in: 16-bit whole numbers, single
// precision reals, rounding half to even and whole-number division that
// truncates toward zero. Every class computes through these helpers so the
// frame on which a clock starts or stops is the same everywhere.

#include <cmath>
#include <cstdint>
#include <limits>

namespace num {

using Int16 = std::int16_t;
using Single = float;

// Flags are 16-bit: True is -1, False is 0; any non-zero value counts as true.
using Flag = std::int16_t;
constexpr Flag FlagTrue = -1;
constexpr Flag FlagFalse = 0;
constexpr Flag toFlag(bool b) { return b ? FlagTrue : FlagFalse; }

// The value of pi used throughout the lessons.
constexpr double Pi = 3.14159;

// Nearest whole number, a half going to the even neighbour.
inline double roundHalfEven(double x)
{
    return std::nearbyint(x); // default rounding mode is to nearest, ties to even
}

// A real converted to a 16-bit integer: rounded half to even, then saturated
// (the lessons never leave the 16-bit range; saturating keeps a bad value
// from wrapping round to the far side of the picture).
inline Int16 toInt16(double x)
{
    const double r = roundHalfEven(x);
    if (!(r == r))
        return 0;
    if (r > std::numeric_limits<Int16>::max())
        return std::numeric_limits<Int16>::max();
    if (r < std::numeric_limits<Int16>::min())
        return std::numeric_limits<Int16>::min();
    return static_cast<Int16>(r);
}

// A double-precision result stored in a single-precision variable.
inline Single toSingle(double x) { return static_cast<Single>(x); }

// Whole-number division that drops the fraction: -38 \ 5 = -7.
// Both operands are first rounded to whole numbers, half to even.
inline long intDiv(double a, double b)
{
    const long ia = static_cast<long>(roundHalfEven(a));
    const long ib = static_cast<long>(roundHalfEven(b));
    if (ib == 0)
        return 0;
    return ia / ib; // C++ integer division truncates toward zero
}

inline Int16 intDiv16(double a, double b) { return toInt16(static_cast<double>(intDiv(a, b))); }

// Largest whole number not above x.
inline Int16 floorToInt16(double x) { return toInt16(std::floor(x)); }

// A hand angle in degrees turned into the radians handed to Clock.
inline Single degreesToRadians(Single degrees) { return toSingle(static_cast<double>(degrees) * Pi / 180.0); }

} // namespace num
