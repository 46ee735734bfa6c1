// The diagrams' colours: each meaning readable against what it is drawn on,
// and the meanings a student must tell apart still apart after simulating
// the three kinds of colour blindness (Machado, Oliveira and Fernandes 2009,
// severity 1, applied to linear RGB), measured as CIE76 ΔE in CIELAB.
#include "spacetime/DiagramPalette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

using namespace spacetime;

namespace {

using Linear = std::array<double, 3>;

double toLinear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Linear linear(unsigned rgb)
{
    return {toLinear(int(rgb >> 16) & 0xff), toLinear(int(rgb >> 8) & 0xff), toLinear(int(rgb) & 0xff)};
}

// Relative luminance and contrast ratio as the accessibility guidelines define them.
double luminance(unsigned rgb)
{
    const Linear l = linear(rgb);
    return 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
}

double contrast(unsigned a, unsigned b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

using Matrix = std::array<Linear, 3>;
const Matrix Protanopia = {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216},
                            {-0.003882, -0.048116, 1.051998}}};
const Matrix Deuteranopia = {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413},
                              {-0.011820, 0.042940, 0.968881}}};
const Matrix Tritanopia = {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602},
                            {0.004733, 0.691367, 0.303900}}};
const Matrix Normal = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

Linear seen(unsigned rgb, const Matrix& m)
{
    const Linear l = linear(rgb);
    Linear out{};
    for (int i = 0; i < 3; ++i)
        out[std::size_t(i)] = std::clamp(m[std::size_t(i)][0] * l[0] + m[std::size_t(i)][1] * l[1] +
                                             m[std::size_t(i)][2] * l[2],
                                         0.0, 1.0);
    return out;
}

// CIELAB under D65 from linear sRGB.
Linear lab(const Linear& l)
{
    const double x = (0.4124 * l[0] + 0.3576 * l[1] + 0.1805 * l[2]) / 0.95047;
    const double y = 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
    const double z = (0.0193 * l[0] + 0.1192 * l[1] + 0.9505 * l[2]) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double distance(unsigned a, unsigned b, const Matrix& m)
{
    const Linear p = lab(seen(a, m)), q = lab(seen(b, m));
    return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

} // namespace

TEST(DiagramPalette, TheSimulationIsTheOneItSaysItIs)
{
    // The measure itself: the red and green the laboratory used to draw its
    // events and "maintenant" with are far apart for most students and turn
    // nearly one olive without red or green cones.
    const unsigned red = 0xC81E1E, green = 0x008C3C;
    EXPECT_GT(distance(red, green, Normal), 100);
    EXPECT_LT(distance(red, green, Deuteranopia), 25);
    EXPECT_LT(distance(red, green, Protanopia), 25);
    // White stays white, and blue against yellow is what tritanopia loses.
    EXPECT_LT(distance(0xFFFFFF, 0xFFFFFF, Tritanopia), 1e-9);
    EXPECT_LT(distance(0x0000FF, 0x00FFFF, Tritanopia), distance(0x0000FF, 0x00FFFF, Normal) / 2);
    EXPECT_NEAR(contrast(0x000000, 0xFFFFFF), 21, 1e-9);
    EXPECT_NEAR(contrast(0x777777, 0xFFFFFF), 4.48, 0.01);
}

TEST(DiagramPalette, EveryMeaningReadableOnItsGround)
{
    struct Case {
        const char* meaning;
        unsigned colour, ground;
        double least; // 4.5 for text, 3 for lines and dots
    } cases[] = {
        {"event dot", palette::Event, palette::Plot, 3},
        {"event name", palette::Event, palette::LabelGround, 4.5},
        {"frame shown: frame and ticks", palette::ShownAxes, palette::Plot, 3},
        {"frame shown: numbers and titles", palette::Numbers, palette::Plot, 4.5},
        {"other frame: axes and ticks", palette::OtherAxes, palette::Plot, 3},
        {"other frame: names and numbers", palette::OtherAxes, palette::LabelGround, 4.5},
        {"light", palette::Light, palette::Plot, 3},
        {"maintenant: line", palette::Now, palette::Plot, 3},
        {"maintenant: name", palette::Now, palette::LabelGround, 4.5},
        {"reading", palette::Reading, palette::LabelGround, 4.5},
        {"clock", palette::Clock, palette::Plot, 3},
        {"clock's name", palette::Clock, palette::LabelGround, 4.5},
        {"body", palette::Body, palette::Plot, 3},
        {"body's name", palette::Body, palette::LabelGround, 4.5},
        {"signal", palette::Signal, palette::Plot, 3},
        {"signal's name", palette::Signal, palette::LabelGround, 4.5},
        {"laboratory worldline", palette::Worldline, palette::Plot, 3},
        {"laboratory clock's name", palette::Worldline, palette::LabelGround, 4.5},
        {"hyperbola", palette::Hyperbola, palette::Plot, 3},
        {"selected ring", palette::Selected, palette::Plot, 3},
    };
    for (const Case& c : cases)
        EXPECT_GE(contrast(c.colour, c.ground), c.least) << c.meaning;
    // The grid stays under everything: lighter than any line on it.
    for (const Case& c : cases)
        EXPECT_GT(contrast(c.colour, palette::Plot), contrast(palette::Grid, palette::Plot) * 2) << c.meaning;
}

TEST(DiagramPalette, MeaningsStayApartForEveryKindOfColourVision)
{
    struct Meaning {
        const char* name;
        unsigned colour;
    } meanings[] = {
        {"events", palette::Event},
        {"maintenant", palette::Now},
        {"the frame shown's axes", palette::ShownAxes},
        {"the other frame's axes", palette::OtherAxes},
        {"light", palette::Light},
    };
    struct Vision {
        const char* name;
        const Matrix* matrix;
    } visions[] = {{"normal", &Normal}, {"protanopia", &Protanopia}, {"deuteranopia", &Deuteranopia},
                   {"tritanopia", &Tritanopia}};
    // Twice what the old red and green kept for a red-green blind student.
    constexpr double Apart = 35;
    for (const Vision& v : visions)
        for (std::size_t i = 0; i < std::size(meanings); ++i)
            for (std::size_t j = i + 1; j < std::size(meanings); ++j)
                EXPECT_GE(distance(meanings[i].colour, meanings[j].colour, *v.matrix), Apart)
                    << meanings[i].name << " and " << meanings[j].name << " under " << v.name;
}
