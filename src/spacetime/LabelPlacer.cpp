#include "spacetime/LabelPlacer.h"

#include <algorithm>
#include <cmath>

namespace spacetime {

namespace {

// Which side of the line a point lies on: the sign of a cross product.
double side(const LineF& line, const PointF& p)
{
    const PointF d = line.p2() - line.p1();
    const PointF q = p - line.p1();
    return d.x() * q.y() - d.y() * q.x();
}
} // namespace

LabelPlacer::LabelPlacer(const RectF& bounds, double gap)
    : m_bounds(bounds)
    , m_gap(gap)
{
}

void LabelPlacer::addObstacle(const RectF& box)
{
    m_obstacles.push_back(box);
}

void LabelPlacer::addClearLine(const LineF& line, double spare, Keep keep)
{
    m_lines.push_back({line, spare, keep});
}

std::optional<LineF> LabelPlacer::clipped(const LineF& line, const RectF& rect)
{
    // Liang–Barsky: the range of the line's parameter inside each slab.
    const double dx = line.dx(), dy = line.dy();
    double lo = 0, hi = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {line.x1() - rect.left(), rect.right() - line.x1(), line.y1() - rect.top(),
                         rect.bottom() - line.y1()};
    for (int i = 0; i < 4; ++i) {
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
    return LineF(line.pointAt(lo), line.pointAt(hi));
}

bool LabelPlacer::crosses(const LineF& line, const RectF& box)
{
    return clipped(line, box).has_value();
}

bool LabelPlacer::fits(const RectF& box, const std::optional<HalfPlane>& forbidden, Keep keep) const
{
    // Tried thousands of times a frame: the cheapest tests first, written out.
    const double l = box.left(), r = box.right(), t = box.top(), b = box.bottom();
    if (l < m_bounds.left() || r > m_bounds.right() || t < m_bounds.top() || b > m_bounds.bottom())
        return false;
    if (forbidden) {
        const double keep = side(forbidden->line, forbidden->side);
        for (const PointF& corner : {PointF(l - 1, t - 1), PointF(r + 1, t - 1), PointF(l - 1, b + 1),
                                      PointF(r + 1, b + 1)})
            if (side(forbidden->line, corner) * keep >= 0)
                return false;
    }
    auto meets = [&](const RectF& o) { return l < o.right() && o.left() < r && t < o.bottom() && o.top() < b; };
    if (std::any_of(m_obstacles.begin(), m_obstacles.end(), meets) ||
        std::any_of(m_boxes.begin(), m_boxes.end(), meets))
        return false;
    // Lines kept clear, each with its room to spare: a segment meets a
    // rectangle when their extents overlap and the rectangle's corners are
    // not all on one side of it.
    for (const ClearLine& c : m_lines) {
        if (c.keep == Keep::WhereRoom && keep == Keep::Always)
            continue;
        const double l2 = l - c.spare, r2 = r + c.spare, t2 = t - c.spare, b2 = b + c.spare;
        const LineF& line = c.line;
        if (std::max(line.x1(), line.x2()) < l2 || std::min(line.x1(), line.x2()) > r2 ||
            std::max(line.y1(), line.y2()) < t2 || std::min(line.y1(), line.y2()) > b2)
            continue;
        const double s1 = side(line, {l2, t2}), s2 = side(line, {r2, t2}), s3 = side(line, {l2, b2}),
                     s4 = side(line, {r2, b2});
        if (!((s1 > 0 && s2 > 0 && s3 > 0 && s4 > 0) || (s1 < 0 && s2 < 0 && s3 < 0 && s4 < 0)))
            return false;
    }
    return true;
}

RectF LabelPlacer::inside(RectF box) const
{
    box.moveLeft(std::clamp(box.left(), m_bounds.left(), std::max(m_bounds.left(), m_bounds.right() - box.width())));
    box.moveTop(std::clamp(box.top(), m_bounds.top(), std::max(m_bounds.top(), m_bounds.bottom() - box.height())));
    return box;
}

std::vector<RectF> LabelPlacer::around(const PointF& a, const SizeF& size, double g) const
{
    // Right, left, above and below the anchor, then the corners; farther
    // out, also straight above, below or beside it with the anchor past the
    // label's end, where a line through the anchor leaves room.
    const double w = size.width(), h = size.height(), g0 = m_gap;
    std::vector<RectF> out{
        {a.x() + g, a.y() - h / 2, w, h},     {a.x() - g - w, a.y() - h / 2, w, h},
        {a.x() - w / 2, a.y() - g - h, w, h}, {a.x() - w / 2, a.y() + g, w, h},
        {a.x() + g, a.y() - g - h, w, h},     {a.x() + g, a.y() + g, w, h},
        {a.x() - g - w, a.y() - g - h, w, h}, {a.x() - g - w, a.y() + g, w, h},
    };
    if (g > g0)
        out.insert(out.end(), {
                                  {a.x() + g0, a.y() + g, w, h},
                                  {a.x() - g0 - w, a.y() + g, w, h},
                                  {a.x() + g0, a.y() - g - h, w, h},
                                  {a.x() - g0 - w, a.y() - g - h, w, h},
                                  {a.x() + g, a.y() + g0, w, h},
                                  {a.x() + g, a.y() - g0 - h, w, h},
                                  {a.x() - g - w, a.y() + g0, w, h},
                                  {a.x() - g - w, a.y() - g0 - h, w, h},
                              });
    return out;
}

std::optional<LabelPlacer::Placed> LabelPlacer::placeBeside(const SizeF& size, const std::vector<PointF>& anchors)
{
    for (const PointF& a : anchors)
        for (const RectF& box : around(a, size, m_gap))
            if (fits(box, std::nullopt)) {
                m_boxes.push_back(box);
                return Placed{box, a, false, true};
            }
    return std::nullopt;
}

std::optional<LabelPlacer::Placed> LabelPlacer::tryPlace(const SizeF& size, const std::vector<PointF>& anchors,
                                                         const std::optional<HalfPlane>& forbidden, Keep keep,
                                                         int rings)
{
    const double h = size.height();
    for (int ring = 0; ring <= std::min(rings, Rings); ++ring) {
        const double g = m_gap + ring * (h + m_gap);
        for (const PointF& a : anchors)
            for (const RectF& candidate : around(a, size, g)) {
                // A position past the edge is tried again pushed inside.
                if (fits(candidate, forbidden, keep)) {
                    m_boxes.push_back(candidate);
                    return Placed{candidate, a, ring > 0, true};
                }
                const RectF pushed = inside(candidate);
                if (pushed != candidate && fits(pushed, forbidden, keep)) {
                    m_boxes.push_back(pushed);
                    return Placed{pushed, a, ring > 0, true};
                }
            }
    }
    return std::nullopt;
}

LabelPlacer::Placed LabelPlacer::place(const SizeF& size, const std::vector<PointF>& anchors,
                                       const std::optional<HalfPlane>& forbidden, Keep keep)
{
    if (const auto placed = tryPlace(size, anchors, forbidden, keep))
        return *placed;
    // No room anywhere: beside the first anchor, kept inside the bounds.
    const PointF a = anchors.empty() ? m_bounds.center() : anchors.front();
    const RectF box = inside(RectF(a.x() + m_gap, a.y() - size.height() / 2, size.width(), size.height()));
    m_boxes.push_back(box);
    return {box, a, false, false};
}

} // namespace spacetime
