#include "labwindow/LabStamp.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

LabStamp::LabStamp(double half, double ratio, Drawing draw)
    : m_half(half)
    , m_ratio(ratio)
    , m_side(int(std::ceil((2 * half + 1) * ratio)))
{
    for (int j = 0; j < Steps; ++j)
        for (int i = 0; i < Steps; ++i) {
            QImage image(m_side, m_side, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            draw(painter, QPointF(half + i / (Steps * ratio), half + j / (Steps * ratio)));
            painter.end();
            m_images.push_back(image);
        }
}

LabStamp::Placement LabStamp::place(QPointF centre) const
{
    const QPointF corner = (centre - QPointF(m_half, m_half)) * m_ratio;
    if (!std::isfinite(corner.x()) || !std::isfinite(corner.y()))
        return {};
    const double x = std::floor(corner.x() * Steps) / Steps, y = std::floor(corner.y() * Steps) / Steps;
    const double left = std::floor(x), top = std::floor(y);
    const int i = std::clamp(int((x - left) * Steps), 0, Steps - 1);
    const int j = std::clamp(int((y - top) * Steps), 0, Steps - 1);
    return {QPointF(left, top), &m_images[std::size_t(j * Steps + i)]};
}

void LabStamp::draw(QPainter& painter, QPointF centre) const
{
    const Placement placed = place(centre);
    if (placed.image)
        painter.drawImage(placed.corner / m_ratio, *placed.image);
}
