/*
 * Paints a shape once into an off-screen image, scans that into runs of one colour and keeps them
 * under the key, so a later call finds them without painting.
 */
#include "platform/ShapeStamps.h"

#include <QImage>
#include <QPainter>

const std::vector<ShapeStamps::Run>& ShapeStamps::runs(const Key& key, const QRect& reach,
                                                       const std::function<void(QPainter&, QPoint)>& draw)
{
    if (auto found = m_stamps.find(key); found != m_stamps.end())
        return found->second;
    // Clearing destroys the stored vectors: a reference returned earlier ends here.
    if (m_stamps.size() >= Capacity)
        m_stamps.clear();

    QImage scratch(reach.size(), QImage::Format_RGB32);
    scratch.fill(Background);
    {
        QPainter p(&scratch);
        p.setRenderHint(QPainter::Antialiasing, false);
        // With reach starting at (-3, -2) the anchor lands on (3, 2); the scan adds reach's corner
        // back.
        draw(p, -reach.topLeft());
    }
    std::vector<Run> found;
    for (int y = 0; y < scratch.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
        for (int x = 0; x < scratch.width();) {
            const QRgb c = line[x];
            int end = x;
            while (end + 1 < scratch.width() && line[end + 1] == c)
                ++end;
            if (c != Background)
                found.push_back({y + reach.top(), x + reach.left(), end + reach.left(), c == PenColour});
            x = end + 1;
        }
    }
    return m_stamps.emplace(key, std::move(found)).first->second;
}
