/*
 * Finds room for labels by trying candidate boxes in a fixed order and taking the first that
 * passes every test. Obstacles and clear lines must be added before the labels they should affect,
 * because a box already handed out is not moved. Each placed box is remembered and blocks the
 * later ones, so the order of calls decides which labels get the near positions.
 */
#include "spacetime/LabelPlacer.h"

#include <algorithm>
#include <cmath>

namespace spacetime {

namespace {
constexpr int Rings = 12; // positions tried farther out, with a leader line

// Which side of the line a point lies on: the sign of a cross product.
double side(const QLineF& line, const QPointF& p)
{
    const QPointF d = line.p2() - line.p1();
    const QPointF q = p - line.p1();
    return d.x() * q.y() - d.y() * q.x();
}
} // namespace

LabelPlacer::LabelPlacer(const QRectF& bounds, double gap)
    : m_bounds(bounds)
    , m_gap(gap)
{
}

void LabelPlacer::addObstacle(const QRectF& box)
{
    m_obstacles.push_back(box);
}

void LabelPlacer::addClearLine(const QLineF& line)
{
    m_lines.push_back(line);
}

std::optional<QLineF> LabelPlacer::clipped(const QLineF& line, const QRectF& rect)
{
    // Liang–Barsky: the range of the line's parameter inside each slab.
    const double dx = line.dx(), dy = line.dy();
    // The parameter is 0 at p1 and 1 at p2. For a line from (0,5) to (20,5) and a rectangle
    // spanning x 5 to 15 and y 0 to 10, the left side raises lo to 0.25 and the right side lowers
    // hi to 0.75, giving (5,5) to (15,5).
    double lo = 0, hi = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {line.x1() - rect.left(), rect.right() - line.x1(), line.y1() - rect.top(),
                         rect.bottom() - line.y1()};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this side: the line is either wholly outside it or not limited by it, and
        // dividing would fail.
        if (p[i] == 0) {
            if (q[i] < 0)
                return std::nullopt;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0)
            lo = std::max(lo, r);
        else
            hi = std::min(hi, r);
        if (lo > hi)
            return std::nullopt;
    }
    return QLineF(line.pointAt(lo), line.pointAt(hi));
}

bool LabelPlacer::crosses(const QLineF& line, const QRectF& box)
{
    return clipped(line, box).has_value();
}

bool LabelPlacer::fits(const QRectF& box, const std::optional<HalfPlane>& forbidden) const
{
    if (!m_bounds.contains(box))
        return false;
    auto meets = [&box](const QRectF& other) { return box.intersects(other); };
    if (std::any_of(m_obstacles.begin(), m_obstacles.end(), meets) ||
        std::any_of(m_boxes.begin(), m_boxes.end(), meets))
        return false;
    // Lines kept clear with a pixel to spare.
    const QRectF wide = box.adjusted(-1, -1, 1, 1);
    if (std::any_of(m_lines.begin(), m_lines.end(), [&wide](const QLineF& l) { return crosses(l, wide); }))
        return false;
    if (forbidden) {
        // Reversing the line flips both signs, so its ends may come in either order. A corner
        // exactly on the line is refused too, and a side point lying on the line refuses every
        // box.
        const double keep = side(forbidden->line, forbidden->side);
        for (const QPointF& corner : {wide.topLeft(), wide.topRight(), wide.bottomLeft(), wide.bottomRight()})
            if (side(forbidden->line, corner) * keep >= 0)
                return false;
    }
    return true;
}

QRectF LabelPlacer::inside(QRectF box) const
{
    // The inner max keeps the upper limit from dropping below the lower one, which std::clamp does
    // not allow; a box wider than the bounds is aligned left and sticks out on the right.
    box.moveLeft(std::clamp(box.left(), m_bounds.left(), std::max(m_bounds.left(), m_bounds.right() - box.width())));
    box.moveTop(std::clamp(box.top(), m_bounds.top(), std::max(m_bounds.top(), m_bounds.bottom() - box.height())));
    return box;
}

LabelPlacer::Placed LabelPlacer::place(const QSizeF& size, const std::vector<QPointF>& anchors,
                                       const std::optional<HalfPlane>& forbidden)
{
    const double w = size.width(), h = size.height();
    // Around the anchor: right, left, above and below it, then the corners.
    auto around = [&](const QPointF& a, double g) {
        return std::vector<QRectF>{
            {a.x() + g, a.y() - h / 2, w, h},     {a.x() - g - w, a.y() - h / 2, w, h},
            {a.x() - w / 2, a.y() - g - h, w, h}, {a.x() - w / 2, a.y() + g, w, h},
            {a.x() + g, a.y() - g - h, w, h},     {a.x() + g, a.y() + g, w, h},
            {a.x() - g - w, a.y() - g - h, w, h}, {a.x() - g - w, a.y() + g, w, h},
        };
    };
    // Rings are the outer loop, so a near position at the last anchor wins over a far one at the
    // first.
    for (int ring = 0; ring <= Rings; ++ring) {
        // With h = 12 and a gap of 4 the distances are 4, 20, 36 and so on.
        const double g = m_gap + ring * (h + m_gap);
        for (const QPointF& a : anchors)
            for (const QRectF& candidate : around(a, g)) {
                // A position past the edge is tried again pushed inside.
                for (const QRectF& box : {candidate, inside(candidate)})
                    if (fits(box, forbidden)) {
                        m_boxes.push_back(box);
                        return {box, a, ring > 0, true};
                    }
            }
    }
    // No room anywhere: beside the first anchor, kept inside the bounds.
    const QPointF a = anchors.empty() ? m_bounds.center() : anchors.front();
    const QRectF box = inside(QRectF(a.x() + m_gap, a.y() - h / 2, w, h));
    // Recorded even though it may overlap, so that later labels still avoid it.
    m_boxes.push_back(box);
    return {box, a, false, false};
}

} // namespace spacetime
