#pragma once
// "Contraste élevé" on for one test, off again after it, whatever happens;
// and the contrast ratios of what was drawn, read from pixels.

#include "platform/HighContrast.h"

#include <QImage>
#include <map>
#include <set>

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
