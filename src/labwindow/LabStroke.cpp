#include "labwindow/LabStroke.h"

#include <QPaintEngine>

#include <cmath>

namespace labstroke {

void drawWide(QPainter& painter, const std::vector<QLineF>& lines, const QColor& colour, double width)
{
    const bool raster = painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster;
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const int passes = int(std::ceil(width * ratio - 1e-9));
    if (!raster || passes <= 1 || painter.transform().type() > QTransform::TxTranslate) {
        painter.setPen(QPen(colour, width));
        painter.drawLines(lines.data(), int(lines.size()));
        return;
    }
    QPen pen(colour, 1);
    pen.setCosmetic(true);
    painter.setPen(pen);
    // The passes' middles from a device pixel in from one edge to one in from the other.
    const double step = (width - 1 / ratio) / (passes - 1);
    std::vector<QLineF> passed;
    passed.reserve(lines.size() * std::size_t(passes));
    for (const QLineF& line : lines) {
        const double length = line.length();
        const QPointF across = length > 0 ? QPointF(-line.dy(), line.dx()) / length : QPointF(1, 0);
        for (int k = 0; k < passes; ++k)
            passed.push_back(line.translated(across * ((k - (passes - 1) / 2.0) * step)));
    }
    painter.drawLines(passed.data(), int(passed.size()));
}


} // namespace labstroke
