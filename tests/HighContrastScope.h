#pragma once
// "Contraste élevé" on for one test, off again after it, whatever happens;
// and the contrast ratios of what was drawn, read from pixels.

#include "platform/HighContrast.h"

#include <QImage>
#include <QPointF>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

struct HighContrastScope {
    explicit HighContrastScope(bool on = true) { HighContrast::setOn(on); }
    ~HighContrastScope() { HighContrast::setOn(false); }
    HighContrastScope(const HighContrastScope&) = delete;
    HighContrastScope& operator=(const HighContrastScope&) = delete;
};

inline Color colourOf(QRgb p)
{
    return Color(qRed(p), qGreen(p), qBlue(p));
}

// Every colour in the image, with how many pixels have it.
inline std::map<unsigned, int> coloursOf(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    std::map<unsigned, int> seen;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++seen[image.pixel(x, y) & 0xffffffu];
    return seen;
}

// The lowest contrast between two pixels side by side (or one above the
// other) where `isInk` holds for one and not for the other: a line or a
// text against what it is drawn on. 21 when there is no such edge.
template <typename Ink>
double lowestEdgeContrast(const QImage& picture, Ink isInk)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    double lowest = 21;
    auto look = [&](QRgb a, QRgb b) {
        const Color ca = colourOf(a), cb = colourOf(b);
        if (isInk(ca) != isInk(cb))
            lowest = std::min(lowest, HighContrast::contrast(ca, cb));
    };
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (x + 1 < image.width())
                look(image.pixel(x, y), image.pixel(x + 1, y));
            if (y + 1 < image.height())
                look(image.pixel(x, y), image.pixel(x, y + 1));
        }
    return lowest;
}

inline const std::set<unsigned>& contrastGrounds()
{
    static const std::set<unsigned> grounds{
        HighContrast::White.argb() & 0xffffffu, HighContrast::Black.argb() & 0xffffffu,
        HighContrast::Yellow.argb() & 0xffffffu, HighContrast::Lime.argb() & 0xffffffu,
        HighContrast::Cyan.argb() & 0xffffffu, HighContrast::Pink.argb() & 0xffffffu};
    return grounds;
}

inline const std::set<unsigned>& contrastPens()
{
    static const std::set<unsigned> pens{
        HighContrast::Black.argb() & 0xffffffu, HighContrast::White.argb() & 0xffffffu,
        HighContrast::Red.argb() & 0xffffffu,   HighContrast::Brown.argb() & 0xffffffu,
        HighContrast::Green.argb() & 0xffffffu, HighContrast::Blue.argb() & 0xffffffu,
        HighContrast::Purple.argb() & 0xffffffu};
    return pens;
}

struct Seen {
    Color colour;
    int count;
};

// The colours covering at least one pixel in 500, most common first: the
// shapes' own colours, not the blends at their smoothed edges.
inline std::vector<Seen> mainColours(const QImage& image)
{
    std::vector<Seen> main;
    const int least = image.width() * image.height() / 500;
    for (const auto& [colour, count] : coloursOf(image))
        if (count >= least)
            main.push_back({Color::fromArgb(colour), count});
    std::sort(main.begin(), main.end(), [](const Seen& a, const Seen& b) { return a.count > b.count; });
    return main;
}

inline std::string hex(Color c)
{
    return QString::number(c.argb() & 0xffffffu, 16).rightJustified(6, QLatin1Char('0')).toStdString();
}

// True when `c` lies between `ground` and `ink` (each component within 3):
// a pixel at the smoothed edge of a shape of colour `ink`.
inline bool blendOf(Color c, Color ground, Color ink)
{
    const int d[3] = {ink.red - ground.red, ink.green - ground.green, ink.blue - ground.blue};
    const int v[3] = {c.red - ground.red, c.green - ground.green, c.blue - ground.blue};
    const int longest = std::max({std::abs(d[0]), std::abs(d[1]), std::abs(d[2])});
    if (longest == 0)
        return false;
    const int along = std::abs(d[0]) == longest ? 0 : (std::abs(d[1]) == longest ? 1 : 2);
    const double t = double(v[along]) / d[along];
    if (!(t > 0 && t < 1))
        return false;
    for (int i = 0; i < 3; ++i)
        if (std::abs(v[i] - t * d[i]) > 3)
            return false;
    return true;
}

// Every main colour (the most common, the picture's ground, first) stands at
// 3:1 at least against the ground, is a ground itself (under 1.3:1), or is
// the smoothed edge of a colour that does;
// in high contrast each is one of the mapping's, or such an edge.
inline void expectReadable(const QImage& image, bool highContrast, const char* which)
{
    const std::vector<Seen> main = mainColours(image);
    ASSERT_GE(main.size(), 2u) << which;
    const Color ground = main.front().colour;
    // The inks: colours at 3:1 on a few pixels at least (a thin line's
    // core may be rarer than its smoothed edges).
    std::vector<Color> inks;
    for (const auto& [colour, count] : coloursOf(image))
        if (count >= 20 && HighContrast::contrast(Color::fromArgb(colour), ground) >= 3.0)
            inks.push_back(Color::fromArgb(colour));
    for (const Seen& s : main) {
        bool edge = false;
        for (const Color& ink : inks)
            edge = edge || blendOf(s.colour, ground, ink);
        const bool mapped = contrastGrounds().count(s.colour.argb() & 0xffffffu)
            || contrastPens().count(s.colour.argb() & 0xffffffu);
        const double ratio = HighContrast::contrast(s.colour, ground);
        if (highContrast) {
            EXPECT_TRUE(mapped || edge) << which << ": " << hex(s.colour) << " on " << s.count << " pixels";
        }
        EXPECT_TRUE(ratio < 1.3 || ratio >= 3.0 || edge)
            << which << ": " << hex(s.colour) << " at " << ratio << ":1 on " << hex(ground);
    }
}


// How many of the points sampled along `lines` (a grid's) stand at 3:1 at
// least against `ground`, the pixel within a pixel of each point that
// stands out most taken: the share of the lines that a reader sees, from 0
// to 1.
inline double visibleShare(const QImage& picture, const std::vector<std::pair<QPointF, QPointF>>& lines, Color ground)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    int seen = 0, sampled = 0;
    for (const auto& [from, to] : lines)
        for (int k = 1; k < 20; ++k) {
            const QPointF at = from + (to - from) * (k / 20.0);
            double best = 1;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int x = int(std::lround(at.x())) + dx, y = int(std::lround(at.y())) + dy;
                    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
                        continue;
                    best = std::max(best, HighContrast::contrast(colourOf(image.pixel(x, y)), ground));
                }
            ++sampled;
            seen += best >= 3.0;
        }
    return sampled ? double(seen) / sampled : 0;
}

// A diagram's grid lines through its numbered ticks (each whether it is on
// the time axis, and where: on the plot's left or bottom edge), across the
// span the other axis's ticks cover.
inline std::vector<std::pair<QPointF, QPointF>> gridThrough(const std::vector<std::pair<bool, QPointF>>& ticks)
{
    double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
    for (const auto& [time, at] : ticks) {
        if (time) {
            top = std::min(top, at.y());
            bottom = std::max(bottom, at.y());
        } else {
            left = std::min(left, at.x());
            right = std::max(right, at.x());
        }
    }
    std::vector<std::pair<QPointF, QPointF>> lines;
    for (const auto& [time, at] : ticks)
        lines.emplace_back(time ? QPointF(left, at.y()) : QPointF(at.x(), top),
                           time ? QPointF(right, at.y()) : QPointF(at.x(), bottom));
    return lines;
}
