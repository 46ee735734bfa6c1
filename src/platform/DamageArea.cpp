#include "platform/DamageArea.h"

void DamageArea::add(const QRect& rect)
{
    if (rect.isEmpty())
        return;
    QRect merged = rect;
    // Rectangles this close are cheaper drawn as one than as two.
    constexpr int Near = 8;
    for (bool again = true; again;) {
        again = false;
        for (std::size_t i = 0; i < m_rects.size(); ++i) {
            if (m_rects[i].adjusted(-Near, -Near, Near, Near).intersects(merged)) {
                merged = merged.united(m_rects[i]);
                m_rects.erase(m_rects.begin() + std::ptrdiff_t(i));
                again = true;
                break;
            }
        }
    }
    m_rects.push_back(merged);
    if (m_rects.size() > std::size_t(MaxRects)) {
        QRect all;
        for (const QRect& r : m_rects)
            all = all.united(r);
        m_rects.assign(1, all);
    }
}
