#include "labwindow/LabStamp.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

LabStamp::LabStamp(double half, double ratio, Drawing draw)
    : m_half(half)
    , m_ratio(ratio)
    , m_side(int(std::ceil((2 * half + 1) * ratio)))
    , m_draw(std::move(draw))
    , m_images(Steps * Steps)
{
}

// Each offset's image is drawn the first time it is asked for: a row of
// pulses or flashes uses one vertical offset of the four.
const QImage& LabStamp::image(int index) const
{
    QImage& image = m_images[std::size_t(index)];
    if (image.isNull()) {
        const int i = index % Steps, j = index / Steps;
        image = QImage(m_side, m_side, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(m_ratio);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        m_draw(painter, QPointF(m_half + i / (Steps * m_ratio), m_half + j / (Steps * m_ratio)));
    }
    return image;
}

const std::vector<QImage>& LabStamp::images() const
{
    for (int index = 0; index < Steps * Steps; ++index)
        image(index);
    return m_images;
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
    return {QPointF(left, top), &image(j * Steps + i)};
}

void LabStamp::draw(QPainter& painter, QPointF centre) const
{
    const Placement placed = place(centre);
    if (placed.image)
        painter.drawImage(placed.corner / m_ratio, *placed.image);
}

void LabStamp::drawOnce(QPainter& painter, const std::vector<Placement>& placements) const
{
    // A key a copy: its pixel row, its pixel column and which offset's image,
    // so that sorting brings the copies over one another together.
    constexpr qint64 Reach = qint64(1) << 22;
    static_assert(Steps * Steps <= 16, "an image index takes four bits");
    m_keys.clear();
    for (const Placement& placed : placements) {
        if (!placed.image || std::abs(placed.corner.x()) >= Reach || std::abs(placed.corner.y()) >= Reach)
            continue;
        const qint64 image = placed.image - m_images.data();
        m_keys.push_back((qint64(placed.corner.y()) + Reach) << 28 | (qint64(placed.corner.x()) + Reach) << 4 | image);
    }
    std::sort(m_keys.begin(), m_keys.end());
    m_keys.erase(std::unique(m_keys.begin(), m_keys.end()), m_keys.end());
    auto column = [](qint64 key) { return ((key >> 4) & ((qint64(1) << 24) - 1)) - Reach; };
    auto row = [](qint64 key) { return (key >> 28) - Reach; };
    if (m_keys.empty())
        return;
    // Copies along a row (the pulses on the light's level) are laid over one
    // another in one layer first, then the layer is drawn once: each copy
    // drawn through the painter costs far more than its few pixels.
    qint64 left = column(m_keys.front()), right = left;
    for (const qint64 key : m_keys) {
        left = std::min(left, column(key));
        right = std::max(right, column(key));
    }
    const qint64 top = row(m_keys.front()), bottom = row(m_keys.back());
    const qint64 wide = right - left + m_side, high = bottom - top + m_side;
    const qint64 copied = qint64(m_keys.size()) * m_side * m_side;
    if (m_keys.size() < LayeredFrom || wide * high > 4 * copied || wide > Reach || high > Reach) {
        for (const qint64 key : m_keys)
            painter.drawImage(QPointF(double(column(key)), double(row(key))) / m_ratio,
                              m_images[std::size_t(key & 15)]); // placed, so drawn
        return;
    }
    if (m_layer.width() < wide || m_layer.height() < high) {
        m_layer = QImage(int(std::max<qint64>(wide, m_layer.width())), int(std::max<qint64>(high, m_layer.height())),
                         QImage::Format_ARGB32_Premultiplied);
        m_layer.setDevicePixelRatio(m_ratio);
    }
    for (int y = 0; y < high; ++y)
        std::fill_n(reinterpret_cast<QRgb*>(m_layer.scanLine(y)), wide, QRgb(0));
    for (const qint64 key : m_keys) {
        const QImage& copy = m_images[std::size_t(key & 15)];
        const int x0 = int(column(key) - left), y0 = int(row(key) - top);
        for (int y = 0; y < m_side; ++y) {
            const QRgb* from = reinterpret_cast<const QRgb*>(copy.constScanLine(y));
            QRgb* to = reinterpret_cast<QRgb*>(m_layer.scanLine(y0 + y)) + x0;
            for (int x = 0; x < m_side; ++x)
                if (const QRgb s = from[x])
                    to[x] = over(s, to[x]);
        }
    }
    painter.drawImage(QPointF(double(left), double(top)) / m_ratio, m_layer,
                      QRectF(0, 0, double(wide), double(high)));
}

// Premultiplied `source` over `below`, to the nearest of 255ths.
QRgb LabStamp::over(QRgb source, QRgb below)
{
    const quint32 keep = 255 - qAlpha(source);
    if (!keep)
        return source;
    quint32 rb = (below & 0xff00ff) * keep;
    rb = ((rb + ((rb >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
    quint32 ag = ((below >> 8) & 0xff00ff) * keep;
    ag = (ag + ((ag >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
    return source + (ag | rb);
}
