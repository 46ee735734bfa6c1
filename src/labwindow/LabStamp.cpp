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
    , m_inked(Steps * Steps)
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
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            m_draw(painter, QPointF(m_half + i / (Steps * m_ratio), m_half + j / (Steps * m_ratio)));
        }
        // Where it has ink: only that part is copied (a pulse's arrow fills
        // half its square), which gives the same pixels.
        QRect inked;
        for (int y = 0; y < m_side; ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < m_side; ++x)
                if (line[x])
                    inked |= QRect(x, y, 1, 1);
        }
        m_inked[std::size_t(index)] = inked;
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
    // With half 6, ratio 1 and Steps 4, a centre at 10.6 has its corner at 4.6, rounded down to
    // 4.5: left is 4, i is 2. Floor keeps i from going negative left of the origin.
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
        copy(painter, placed.corner, std::size_t(placed.image - m_images.data()));
}

void LabStamp::copy(QPainter& painter, QPointF corner, std::size_t index) const
{
    const QRect& inked = m_inked[index];
    if (!inked.isEmpty())
        painter.drawImage((corner + QPointF(inked.topLeft())) / m_ratio, m_images[index], QRectF(inked));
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
    for (const qint64 key : m_keys) {
        const QPointF corner(double(((key >> 4) & ((qint64(1) << 24) - 1)) - Reach), double((key >> 28) - Reach));
        copy(painter, corner, std::size_t(key & 15)); // placed, so drawn
    }
}
