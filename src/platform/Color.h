#pragma once
// A red, green, blue colour. Components above 255 count as 255 and below 0 as 0,
// so a shading loop may run past the end of the range without wrapping.

#include <algorithm>
#include <cstdint>

struct Color {
    int red = 0;
    int green = 0;
    int blue = 0;

    constexpr Color() = default;
    constexpr Color(int r, int g, int b) : red(clamp(r)), green(clamp(g)), blue(clamp(b)) {}

    constexpr std::uint32_t argb() const
    {
        return 0xff000000u | (std::uint32_t(red) << 16) | (std::uint32_t(green) << 8) | std::uint32_t(blue);
    }
    static constexpr Color fromArgb(std::uint32_t v)
    {
        return Color(int((v >> 16) & 0xff), int((v >> 8) & 0xff), int(v & 0xff));
    }

    friend constexpr bool operator==(const Color& a, const Color& b)
    {
        return a.red == b.red && a.green == b.green && a.blue == b.blue;
    }
    friend constexpr bool operator!=(const Color& a, const Color& b) { return !(a == b); }

private:
    static constexpr int clamp(int v) { return v > 255 ? 255 : (v < 0 ? 0 : v); }
};
