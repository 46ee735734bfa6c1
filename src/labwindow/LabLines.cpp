#include "labwindow/LabLines.h"

#include <algorithm>
#include <cmath>

namespace lablines {

namespace {

// `colour` laid over an opaque pixel at `alpha` (0 to 256): red and blue
// together, then green.
inline void blend(QRgb& pixel, QRgb colour, quint32 alpha)
{
    if (alpha >= 256) { // the middle of a line: the colour itself, as the sums below give it
        pixel = 0xff000000 | colour;
        return;
    }
    const quint32 keep = 256 - alpha;
    const quint32 rb = (((colour & 0xff00ff) * alpha + (pixel & 0xff00ff) * keep) >> 8) & 0xff00ff;
    const quint32 g = (((colour & 0xff00) * alpha + (pixel & 0xff00) * keep) >> 8) & 0xff00;
    pixel = 0xff000000 | rb | g;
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
            // Away from the ends (most of a long line) only the distance across counts.
            const double lastAlong = along + (count - 1) * alongStep;
            const bool body = std::min(along, lastAlong) >= 1 - reach && std::max(along, lastAlong) <= length + reach - 1;
            for (int i = 0; i < count; ++i, pixel += next, across += acrossStep, along += alongStep) {
                double c = reach - std::fabs(across);
                if (c <= 0)
                    continue;
                if (c > 1)
                    c = 1;
                if (!body) {
                    // Past the nearer end, the squared end's edge.
                    const double beyond = std::max(-along, along - length);
                    if (beyond > reach - 1)
                        c *= std::clamp(reach - beyond, 0.0, 1.0);
                }
                if (const quint32 a = quint32(c * scale + 0.5))
                    blend(*pixel, rgb, a);
            }
        };
        // Along its longer extent (down the rows for a steep line, across the
        // columns else), a few pixels across it at each step; the squared
        // ends' corners reach that far beyond the ends each way. The major
        // coordinate is the one stepped along, the minor the one across.
        const bool steep = std::fabs(dy) >= std::fabs(dx);
        const double corner = reach * (std::fabs(ux) + std::fabs(uy));
        const double am = steep ? ay : ax, an = steep ? ax : ay, dm = steep ? dy : dx, dn = steep ? dx : dy;
        const int majorLow = steep ? top : left, majorHigh = steep ? bottom : right;
        const int minorLow = steep ? left : top, minorHigh = steep ? right : bottom;
        const double spread = reach / std::fabs(steep ? uy : ux); // across, each side
        const qsizetype down = stride / qsizetype(sizeof(QRgb));
        const double m0 = std::min(am, am + dm) - corner, m1 = std::max(am, am + dm) + corner;
        // Clamped before they become whole numbers: a line may reach far outside.
        const int from = floorInt(std::clamp(m0, double(majorLow), majorHigh + 1.0)),
                  to = ceilInt(std::clamp(m1, majorLow - 1.0, double(majorHigh)));
        for (int m = from; m <= to; ++m) {
            const double pm = m + 0.5;
            const double centre = an + (pm - am) * dn / dm;
            // The pixels whose centres are within the spread.
            const int n0 = ceilInt(std::clamp(centre - spread - 0.5, double(minorLow), minorHigh + 1.0)),
                      n1 = floorInt(std::clamp(centre + spread - 0.5, minorLow - 1.0, double(minorHigh)));
            if (n0 > n1)
                continue;
            const double rx = (steep ? n0 + 0.5 : pm) - ax, ry = (steep ? pm : n0 + 0.5) - ay;
            QRgb* const first = reinterpret_cast<QRgb*>(bits) + (steep ? m * down + n0 : n0 * down + m);
            run(first, steep ? 1 : down, n1 - n0 + 1, rx * -uy + ry * ux, rx * ux + ry * uy, steep ? -uy : ux,
                steep ? ux : uy);
        }
    }
}

} // namespace lablines
