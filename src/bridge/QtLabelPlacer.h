#pragma once
// spacetime::LabelPlacer for the windows, in Qt's geometry: the same
// placements, converted at the edge.

#include "spacetime/LabelPlacer.h"

#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>
#include <vector>

namespace bridge {

class QtLabelPlacer {
public:
    using Keep = spacetime::LabelPlacer::Keep;
    static constexpr int Rings = spacetime::LabelPlacer::Rings;
    struct HalfPlane {
        QLineF line;
        QPointF side;
    };
    struct Placed {
        QRectF box;
        QPointF anchor;
        bool leader = false;
        bool free = true;
    };

    explicit QtLabelPlacer(const QRectF& bounds, double gap = 4);

    void addObstacle(const QRectF& box);
    void addClearLine(const QLineF& line, double spare = 1, Keep keep = Keep::Always);
    Placed place(const QSizeF& size, const std::vector<QPointF>& anchors,
                 const std::optional<HalfPlane>& forbidden = std::nullopt, Keep keep = Keep::WhereRoom);
    std::optional<Placed> tryPlace(const QSizeF& size, const std::vector<QPointF>& anchors,
                                   const std::optional<HalfPlane>& forbidden = std::nullopt,
                                   Keep keep = Keep::WhereRoom, int rings = Rings);
    std::optional<Placed> placeBeside(const QSizeF& size, const std::vector<QPointF>& anchors);
    std::vector<QRectF> boxes() const;

    static std::optional<QLineF> clipped(const QLineF& line, const QRectF& rect);
    static bool crosses(const QLineF& line, const QRectF& box);

private:
    spacetime::LabelPlacer m_placer;
};

} // namespace bridge
