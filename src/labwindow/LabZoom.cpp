#include "labwindow/LabZoom.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace labzoom {

QFont zoomed(QFont font, double zoom)
{
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * zoom);
    else
        font.setPixelSize(std::max(1, int(std::lround(font.pixelSize() * zoom))));
    return font;
}

double digitHeight(const QFont& font)
{
    return QFontMetricsF(font).tightBoundingRect(QStringLiteral("0123456789")).height();
}

double classroom(const QFont& font, int screenHeight)
{
    const double wanted =
        ClassroomDigits * std::max(1.0, double(screenHeight) / ClassroomScreenHeight);
    const double digits = std::max(1.0, digitHeight(font));
    // A little over, so that rounding the font to whole pixels never falls short.
    return std::clamp(wanted / digits * 1.04, Min, Max);
}

} // namespace labzoom
