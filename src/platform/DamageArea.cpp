#include "platform/DamageArea.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// Plain integer arithmetic on the edges (inclusive), inline: this runs for
// every shape of every frame.
std::int64_t area(int left, int top, int right, int bottom)
{
    return right < left || bottom < top ? 0 : std::int64_t(right - left + 1) * (bottom - top + 1);
}

std::int64_t area(const QRect& r)
{
    return area(r.left(), r.top(), r.right(), r.bottom());
}

// Pixels the bounding rectangle of a and b covers beyond a and b themselves.
std::int64_t waste(const QRect& a, const QRect& b)
{
    const std::int64_t both = area(std::max(a.left(), b.left()), std::max(a.top(), b.top()),
                                   std::min(a.right(), b.right()), std::min(a.bottom(), b.bottom()));
    const std::int64_t bounding = area(std::min(a.left(), b.left()), std::min(a.top(), b.top()),
                                       std::max(a.right(), b.right()), std::max(a.bottom(), b.bottom()));
    return bounding - area(a) - area(b) + both;
}

bool contains(const QRect& outer, const QRect& inner)
{
    return outer.left() <= inner.left() && outer.top() <= inner.top() && inner.right() <= outer.right()
        && inner.bottom() <= outer.bottom();
}

QRect united(const QRect& a, const QRect& b)
{
    return QRect(QPoint(std::min(a.left(), b.left()), std::min(a.top(), b.top())),
                 QPoint(std::max(a.right(), b.right()), std::max(a.bottom(), b.bottom())));
}

// Drawing a rectangle again has a cost of its own; this many pixels more
// are cheaper than one more rectangle.
constexpr std::int64_t Slack = 64 * 64;

} // namespace

void DamageArea::add(const QRect& rect)
{
    if (rect.isEmpty())
        return;
    for (const QRect& r : m_rects)
        if (contains(r, rect))
            return;
    QRect merged = rect;
    for (bool again = true; again;) {
        again = false;
        for (std::size_t i = 0; i < m_rects.size(); ++i) {
            if (waste(m_rects[i], merged) <= Slack) {
                merged = united(merged, m_rects[i]);
                m_rects.erase(m_rects.begin() + std::ptrdiff_t(i));
                again = true;
                break;
            }
        }
    }
    m_rects.push_back(merged);
    if (m_rects.size() <= std::size_t(MaxRects))
        return;
    std::size_t bestI = 0, bestJ = 1;
    std::int64_t best = std::numeric_limits<std::int64_t>::max();
    for (std::size_t i = 0; i < m_rects.size(); ++i)
        for (std::size_t j = i + 1; j < m_rects.size(); ++j)
            if (const std::int64_t w = waste(m_rects[i], m_rects[j]); w < best)
                best = w, bestI = i, bestJ = j;
    m_rects[bestI] = united(m_rects[bestI], m_rects[bestJ]);
    m_rects.erase(m_rects.begin() + std::ptrdiff_t(bestJ));
}
