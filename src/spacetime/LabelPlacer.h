#pragma once
// Places a diagram's labels so that none covers another, an obstacle (an
// event's dot, another label) or a line kept clear (the line "maintenant"):
// each label tries positions around its anchors, nearest first, then farther
// out on rings, where it is drawn with a leader line back to its anchor.
// Free of widgets: text sizes are measured by the caller.

#include "spacetime/Geometry.h"

#include <optional>
#include <vector>

namespace spacetime {

class LabelPlacer {
public:
    // Labels stay inside `bounds`, `gap` away from their anchor.
    explicit LabelPlacer(const RectF& bounds, double gap = 4);

    void addObstacle(const RectF& box);
    // A line no label may cross or come within `spare` pixels of; a line
    // kept clear only where there is room is given up for a label that
    // finds none (see `place`).
    enum class Keep { Always, WhereRoom };
    void addClearLine(const LineF& line, double spare = 1, Keep keep = Keep::Always);
    // Keeps every later label on the side of `line` away from `side`, such
    // as the past of the line "maintenant" through an event.
    struct HalfPlane {
        LineF line;
        PointF side; // a point on the side kept free
    };

    struct Placed {
        RectF box;
        PointF anchor;     // the anchor it was placed by
        bool leader = false; // placed away from its anchor: draw a line to it
        bool free = true;    // false when no position was free (it overlaps)
    };
    // Places a label of `size` by the first of `anchors` that has room,
    // keeping it out of `forbidden` when given. The label becomes an obstacle
    // for the next ones.
    // With `keep` Keep::Always, only the lines always kept clear are.
    Placed place(const SizeF& size, const std::vector<PointF>& anchors,
                 const std::optional<HalfPlane>& forbidden = std::nullopt, Keep keep = Keep::WhereRoom);
    // The same where there is room, else nothing, and nothing taken; no
    // farther out than `rings` rings (Rings at most).
    static constexpr int Rings = 12; // positions tried farther out, with a leader line
    std::optional<Placed> tryPlace(const SizeF& size, const std::vector<PointF>& anchors,
                                   const std::optional<HalfPlane>& forbidden = std::nullopt,
                                   Keep keep = Keep::WhereRoom, int rings = Rings);

    // Only right by one of `anchors` (no leader line), or nowhere: for a
    // label that is better left out than drawn away from its point, such as
    // a tick's number. Taken as an obstacle when placed.
    std::optional<Placed> placeBeside(const SizeF& size, const std::vector<PointF>& anchors);

    const std::vector<RectF>& boxes() const { return m_boxes; }

    // The part of a line inside a rectangle, nothing when it misses it.
    static std::optional<LineF> clipped(const LineF& line, const RectF& rect);
    static bool crosses(const LineF& line, const RectF& box);

private:
    bool fits(const RectF& box, const std::optional<HalfPlane>& forbidden, Keep keep = Keep::WhereRoom) const;
    std::vector<RectF> around(const PointF& anchor, const SizeF& size, double gap) const;
    RectF inside(RectF box) const; // moved into the bounds as far as it fits

    RectF m_bounds;
    double m_gap;
    std::vector<RectF> m_obstacles;
    struct ClearLine {
        LineF line;
        double spare;
        Keep keep;
    };
    std::vector<ClearLine> m_lines;
    std::vector<RectF> m_boxes;
};

} // namespace spacetime
