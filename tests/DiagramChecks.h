#pragma once
// What the diagrams' tests look for in a picture: the ink along a row, a
// pixel off the blends of a label's letters with their ground, a round step,
// and a drawing saved as SVG and drawn back.

#include "handout/HandoutSaver.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace diagramchecks {

// The centres of the runs of dark ink along a row, from column `from` to `to`.
inline std::vector<double> inkAlongRow(const QImage& image, int row, int from, int to)
{
    std::vector<double> out;
    double ink = 0, moment = 0;
    for (int x = from; x <= to + 1; ++x) {
        const double dark = x <= to ? 255 - qGray(image.pixel(x, row)) : 0;
        if (dark > 30) {
            ink += dark;
            moment += dark * (x + 0.5);
        } else if (ink > 0) {
            out.push_back(moment / ink);
            ink = moment = 0;
        }
    }
    return out;
}

// How far, in RGB, a pixel is from every blend of `ink` over `ground`: what
// antialiased letters on their box are made of.
inline double offBlend(const QColor& pixel, const QColor& ink, const QColor& ground)
{
    const double d[3] = {double(ink.red() - ground.red()), double(ink.green() - ground.green()),
                         double(ink.blue() - ground.blue())};
    const double q[3] = {double(pixel.red() - ground.red()), double(pixel.green() - ground.green()),
                         double(pixel.blue() - ground.blue())};
    const double l2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    const double f = l2 > 0 ? std::clamp((q[0] * d[0] + q[1] * d[1] + q[2] * d[2]) / l2, 0.0, 1.0) : 0;
    return std::hypot(q[0] - f * d[0], q[1] - f * d[1], q[2] - f * d[2]);
}

// 1, 2 or 5 times a power of ten.
inline bool isRoundStep(double step)
{
    const double power = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    const double m = step / power;
    return std::fabs(m - 1) < 1e-9 || std::fabs(m - 2) < 1e-9 || std::fabs(m - 5) < 1e-9;
}

// `draw` saved as SVG by the handouts' writer, then drawn back on white.
inline QImage svgDrawnBack(QSize size, const std::function<void(QPainter&)>& draw)
{
    QSvgRenderer renderer(HandoutSaver::svg(size, QString(), draw));
    QImage drawn(size, QImage::Format_RGB32);
    drawn.fill(Qt::white);
    if (!renderer.isValid())
        return QImage();
    QPainter painter(&drawn);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return drawn;
}

// How many pixels outside `inside` are in colour.
inline int colouredOutside(const QImage& image, const QRect& inside)
{
    int outside = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            outside += !inside.contains(x, y) && QColor(image.pixel(x, y)).saturation() > 60;
    return outside;
}

} // namespace diagramchecks
