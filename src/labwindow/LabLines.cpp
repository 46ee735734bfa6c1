#include "labwindow/LabLines.h"

#include <algorithm>
#include <cmath>

namespace lablines {

namespace {

// `colour` laid over an opaque pixel at `alpha` (0 to 256).
inline void blend(QRgb& pixel, QRgb colour, int alpha)
{
    const int keep = 256 - alpha;
    const int r = (qRed(colour) * alpha + qRed(pixel) * keep) >> 8;
    const int g = (qGreen(colour) * alpha + qGreen(pixel) * keep) >> 8;
    const int b = (qBlue(colour) * alpha + qBlue(pixel) * keep) >> 8;
    pixel = qRgb(r, g, b);
}

// std::floor and std::ceil to an int, without a call into the library for
// each row; for values in an int's range.
inline int floorInt(double v)
{
    const int i = int(v);
    return i - (v < i);
}
inline int ceilInt(double v)
{
    const int i = int(v);
    return i + (v > i);
}

} // namespace

void draw(QImage& image, const std::vector<QLineF>& lines, double width, const QColor& colour, const QRectF& clip)
{
    if (image.format() != QImage::Format_RGB32 || lines.empty() || !(width > 0))
        return;
    const double ratio = image.devicePixelRatio();
    const double half = width * ratio / 2;
    const double reach = half + 0.5; // no coverage beyond
    const double opacity = colour.alphaF();
    const QRgb rgb = colour.rgb();
    // The pixels whose centres are inside the clip.
    const int left = std::max(0, int(std::ceil(clip.left() * ratio - 0.5)));
    const int right = std::min(image.width() - 1, int(std::floor(clip.right() * ratio - 0.5)));
    const int top = std::max(0, int(std::ceil(clip.top() * ratio - 0.5)));
    const int bottom = std::min(image.height() - 1, int(std::floor(clip.bottom() * ratio - 0.5)));
    if (left > right || top > bottom)
        return;
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (const QLineF& line : lines) {
        const double ax = line.x1() * ratio, ay = line.y1() * ratio;
        const double dx = line.x2() * ratio - ax, dy = line.y2() * ratio - ay;
        const double length = std::hypot(dx, dy);
        if (!(length > 0) || !std::isfinite(length))
            continue;
        const double ux = dx / length, uy = dy / length; // along the line
        const double scale = opacity * 256;
        // `count` pixels from `pixel` on, `next` apart along a row or a
        // column: the first one's centre `across` the line and `along` it,
        // each next one `acrossStep` and `alongStep` farther.
        auto run = [&](QRgb* pixel, qsizetype next, int count, double across, double along, double acrossStep,
                       double alongStep) {
            for (int i = 0; i < count; ++i, pixel += next, across += acrossStep, along += alongStep) {
                double c = reach - std::fabs(across);
                if (c <= 0)
                    continue;
                c = std::min(c, 1.0);
                // Past the nearer end, the squared end's edge.
                const double beyond = std::max(-along, along - length);
                if (beyond > reach - 1)
                    c *= std::clamp(reach - beyond, 0.0, 1.0);
                if (const int a = int(c * scale + 0.5))
                    blend(*pixel, rgb, a);
            }
        };
        // Along its longer extent, a few pixels across at each step; the
        // squared ends' corners reach that far beyond the ends each way.
        const bool steep = std::fabs(dy) >= std::fabs(dx);
        const double corner = reach * (std::fabs(ux) + std::fabs(uy));
        if (steep) {
            const double spread = reach / std::fabs(uy); // across a row, each side
            const double y0 = std::min(ay, ay + dy) - corner, y1 = std::max(ay, ay + dy) + corner;
            const int from = floorInt(std::max(y0, double(top))), to = ceilInt(std::min(y1, double(bottom)));
            for (int y = from; y <= to; ++y) {
                const double py = y + 0.5;
                const double centre = ax + (py - ay) * dx / dy;
                // The pixels whose centres are within the spread.
                const int x0 = ceilInt(std::max(centre - spread - 0.5, double(left))),
                          x1 = floorInt(std::min(centre + spread - 0.5, double(right)));
                if (x0 > x1)
                    continue;
                const double rx = x0 + 0.5 - ax, ry = py - ay;
                run(reinterpret_cast<QRgb*>(bits + y * stride) + x0, 1, x1 - x0 + 1, rx * -uy + ry * ux,
                    rx * ux + ry * uy, -uy, ux);
            }
        } else {
            const double spread = reach / std::fabs(ux);
            const double x0 = std::min(ax, ax + dx) - corner, x1 = std::max(ax, ax + dx) + corner;
            const int from = floorInt(std::max(x0, double(left))), to = ceilInt(std::min(x1, double(right)));
            const qsizetype down = stride / qsizetype(sizeof(QRgb));
            for (int x = from; x <= to; ++x) {
                const double px = x + 0.5;
                const double centre = ay + (px - ax) * dy / dx;
                const int y0 = ceilInt(std::max(centre - spread - 0.5, double(top))),
                          y1 = floorInt(std::min(centre + spread - 0.5, double(bottom)));
                if (y0 > y1)
                    continue;
                const double rx = px - ax, ry = y0 + 0.5 - ay;
                run(reinterpret_cast<QRgb*>(bits + y0 * stride) + x, down, y1 - y0 + 1, rx * -uy + ry * ux,
                    rx * ux + ry * uy, ux, uy);
            }
        }
    }
}

} // namespace lablines
