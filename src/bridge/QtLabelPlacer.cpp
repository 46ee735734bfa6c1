#include "bridge/QtLabelPlacer.h"

#include "bridge/Adapters.h"

namespace bridge {

namespace {

QtLabelPlacer::Placed toQt(const spacetime::LabelPlacer::Placed& p)
{
    return {toQRectF(p.box), toQPointF(p.anchor), p.leader, p.free};
}

std::optional<spacetime::LabelPlacer::HalfPlane> fromQt(const std::optional<QtLabelPlacer::HalfPlane>& h)
{
    if (!h)
        return std::nullopt;
    return spacetime::LabelPlacer::HalfPlane{fromQLineF(h->line), fromQPointF(h->side)};
}

} // namespace

QtLabelPlacer::QtLabelPlacer(const QRectF& bounds, double gap)
    : m_placer(fromQRectF(bounds), gap)
{
}

void QtLabelPlacer::addObstacle(const QRectF& box)
{
    m_placer.addObstacle(fromQRectF(box));
}

void QtLabelPlacer::addClearLine(const QLineF& line, double spare, Keep keep)
{
    m_placer.addClearLine(fromQLineF(line), spare, keep);
}

QtLabelPlacer::Placed QtLabelPlacer::place(const QSizeF& size, const std::vector<QPointF>& anchors,
                                           const std::optional<HalfPlane>& forbidden, Keep keep)
{
    return toQt(m_placer.place(fromQSizeF(size), fromQPointFs(anchors), fromQt(forbidden), keep));
}

std::optional<QtLabelPlacer::Placed> QtLabelPlacer::tryPlace(const QSizeF& size, const std::vector<QPointF>& anchors,
                                                             const std::optional<HalfPlane>& forbidden, Keep keep,
                                                             int rings)
{
    const auto placed = m_placer.tryPlace(fromQSizeF(size), fromQPointFs(anchors), fromQt(forbidden), keep, rings);
    return placed ? std::optional<Placed>(toQt(*placed)) : std::nullopt;
}

std::optional<QtLabelPlacer::Placed> QtLabelPlacer::placeBeside(const QSizeF& size, const std::vector<QPointF>& anchors)
{
    const auto placed = m_placer.placeBeside(fromQSizeF(size), fromQPointFs(anchors));
    return placed ? std::optional<Placed>(toQt(*placed)) : std::nullopt;
}

std::vector<QRectF> QtLabelPlacer::boxes() const
{
    std::vector<QRectF> out;
    for (const spacetime::RectF& box : m_placer.boxes())
        out.push_back(toQRectF(box));
    return out;
}

std::optional<QLineF> QtLabelPlacer::clipped(const QLineF& line, const QRectF& rect)
{
    const auto inside = spacetime::LabelPlacer::clipped(fromQLineF(line), fromQRectF(rect));
    return inside ? std::optional<QLineF>(toQLineF(*inside)) : std::nullopt;
}

bool QtLabelPlacer::crosses(const QLineF& line, const QRectF& box)
{
    return spacetime::LabelPlacer::crosses(fromQLineF(line), fromQRectF(box));
}

} // namespace bridge
