#pragma once
// Wide lines drawn fast on screen: as cosmetic lines one device pixel wide,
// side by side across each line, as wide in all. The raster engine draws
// those several times faster than the outline of a wide pen, which it fills;
// on another device (SVG, PDF) or under a scale, a pen of that width.

#include <QColor>
#include <QLineF>
#include <QPainter>

#include <vector>

namespace labstroke {

void drawWide(QPainter& painter, const std::vector<QLineF>& lines, const QColor& colour, double width);

} // namespace labstroke
