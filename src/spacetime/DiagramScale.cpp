#include "spacetime/DiagramScale.h"

#include <algorithm>

namespace spacetime {

namespace {
constexpr double Margin = 0.06; // of the extent, on every side
}

void Extent::add(Point p)
{
    tMin = std::min(tMin, p.t);
    tMax = std::max(tMax, p.t);
    xMin = std::min(xMin, p.x);
    xMax = std::max(xMax, p.x);
}

DiagramScale::DiagramScale(const Extent& extent, double left, double top, double width, double height, bool lightAt45)
{
    double tSpan = std::max(extent.tMax - extent.tMin, 1e-9);
    double xSpan = std::max(extent.xMax - extent.xMin, 1e-9);
    m_tMin = extent.tMin - Margin * tSpan;
    m_xMin = extent.xMin - Margin * xSpan;
    tSpan *= 1 + 2 * Margin;
    xSpan *= 1 + 2 * Margin;
    width = std::max(width, 1.0);
    height = std::max(height, 1.0);
    m_perX = width / xSpan;
    m_perT = height / tSpan;
    m_x0 = left;
    m_y0 = top + height;
    if (lightAt45) {
        // One scale for both, the smaller; the diagram is centred in the room left.
        const double per = std::min(m_perX, m_perT);
        m_x0 += (width - xSpan * per) / 2;
        m_y0 -= (height - tSpan * per) / 2;
        m_perX = m_perT = per;
    }
}

} // namespace spacetime
