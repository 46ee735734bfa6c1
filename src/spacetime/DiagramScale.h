#pragma once
// Places a spacetime diagram in a rectangle of pixels: position across, time
// up. Where light is drawn at 45 degrees, one unit of time takes as many
// pixels as the distance light covers in it.

#include "spacetime/Point.h"

#include <limits>

namespace spacetime {

// The extent of what a diagram shows, in the coordinates it is drawn in.
struct Extent {
    double tMin = std::numeric_limits<double>::infinity();
    double tMax = -std::numeric_limits<double>::infinity();
    double xMin = std::numeric_limits<double>::infinity();
    double xMax = -std::numeric_limits<double>::infinity();

    void add(Point p);
    bool empty() const { return tMin > tMax; }
};

class DiagramScale {
public:
    DiagramScale() = default;
    // Fits `extent`, with a margin around it, in the rectangle.
    DiagramScale(const Extent& extent, double left, double top, double width, double height, bool lightAt45);

    double pixelX(double x) const { return m_x0 + (x - m_xMin) * m_perX; }
    double pixelY(double t) const { return m_y0 - (t - m_tMin) * m_perT; }
    double timeAt(double pixelY) const { return m_tMin + (m_y0 - pixelY) / m_perT; }
    double positionAt(double pixelX) const { return m_xMin + (pixelX - m_x0) / m_perX; }
    double pixelsPerDistance() const { return m_perX; }
    double pixelsPerTime() const { return m_perT; }

private:
    double m_xMin = 0, m_tMin = 0;
    double m_x0 = 0, m_y0 = 0;
    double m_perX = 1, m_perT = 1;
};

} // namespace spacetime
