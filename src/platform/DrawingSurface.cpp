#include "platform/DrawingSurface.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Coordinates far outside the picture are pulled in before they become ints,
// so an absurd position is clipped instead of overflowing.
constexpr double Limit = 1 << 20;

int toDevice(double v)
{
    return static_cast<int>(std::floor(std::clamp(v, -Limit, Limit) + 0.5));
}

// Cuts a segment to the square within Limit of the origin, keeping its
// direction (pulling each end in on its own would turn a line that runs far
// out of the picture). False when nothing of it is left.
bool clipSegment(double& x1, double& y1, double& x2, double& y2)
{
    constexpr double Far = 1e15; // beyond any real drawing; keeps the sums finite
    x1 = std::clamp(x1, -Far, Far), y1 = std::clamp(y1, -Far, Far);
    x2 = std::clamp(x2, -Far, Far), y2 = std::clamp(y2, -Far, Far);
    const double dx = x2 - x1, dy = y2 - y1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 + Limit, Limit - x1, y1 + Limit, Limit - y1};
    double t0 = 0, t1 = 1;
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    x2 = x1 + t1 * dx, y2 = y1 + t1 * dy;
    x1 = x1 + t0 * dx, y1 = y1 + t0 * dy;
    return true;
}

// Shapes kept since the last erase beyond which the list is dropped; a
// surface that is never cleared then simply keeps its image on a zoom change.
constexpr std::size_t MaxShapes = 200000;

} // namespace

struct DrawingSurface::Shape {
    enum Kind { Line, Box, FilledBox, Ellipse, Arc } kind;
    double x1, y1, x2, y2; // design pixels; for round shapes x1, y1 is the centre
    double rx, ry;          // design pixels
    double a0, a1;          // arc angles, radians
    Color pen;
    int width;
    bool filled;
    Color fill;
};

DrawingSurface::DrawingSurface(int pixelWidth, int pixelHeight)
    : m_pixelWidth(std::max(1, pixelWidth))
    , m_pixelHeight(std::max(1, pixelHeight))
    , m_scaleWidth(m_pixelWidth * 15.0)
    , m_scaleHeight(m_pixelHeight * 15.0)
    , m_image(m_pixelWidth, m_pixelHeight, QImage::Format_RGB32)
{
    m_image.fill(QColor::fromRgb(m_backColor.argb()));
}

DrawingSurface::~DrawingSurface()
{
    finish();
}

void DrawingSurface::SetScale(double x1, double y1, double x2, double y2)
{
    m_scaleLeft = x1;
    m_scaleTop = y1;
    // A zero extent would make every coordinate infinite; keep the old one.
    if (x2 != x1)
        m_scaleWidth = x2 - x1;
    if (y2 != y1)
        m_scaleHeight = y2 - y1;
}

void DrawingSurface::SetBackColor(Color c)
{
    m_backColor = c;
    erase(c);
}

void DrawingSurface::Clear()
{
    erase(m_backColor);
}

void DrawingSurface::erase(Color c)
{
    m_shapes.clear();
    if (m_deferred) {
        m_pending = m_pendingErase = true;
        m_pendingEraseColor = c;
        m_pendingFrom = 0;
        touched();
        return;
    }
    m_pending = false;
    finish();
    m_image.fill(QColor::fromRgb(c.argb()));
    touched();
}

void DrawingSurface::DrawLine(double x1, double y1, double x2, double y2, Color c)
{
    add({Shape::Line, toPixelX(x1), toPixelY(y1), toPixelX(x2), toPixelY(y2), 0, 0, 0, 0, c, m_drawWidth, false, {}});
}

void DrawingSurface::DrawBox(double x1, double y1, double x2, double y2, Color c)
{
    add({Shape::Box, toPixelX(x1), toPixelY(y1), toPixelX(x2), toPixelY(y2), 0, 0, 0, 0, c, m_drawWidth,
         m_fillStyle == 0, m_fillColor});
}

void DrawingSurface::FillBox(double x1, double y1, double x2, double y2, Color c)
{
    add({Shape::FilledBox, toPixelX(x1), toPixelY(y1), toPixelX(x2), toPixelY(y2), 0, 0, 0, 0, c, 1, true, c});
}

void DrawingSurface::DrawCircle(double x, double y, double r, Color c)
{
    DrawEllipse(x, y, r, c, 1.0);
}

void DrawingSurface::DrawEllipse(double x, double y, double r, Color c, double k)
{
    const double rx = std::fabs(r * m_pixelWidth / m_scaleWidth);
    add({Shape::Ellipse, toPixelX(x), toPixelY(y), 0, 0, rx, rx * std::fabs(k), 0, 0, c, m_drawWidth,
         m_fillStyle == 0, m_fillColor});
}

void DrawingSurface::DrawArc(double x, double y, double r, Color c, double a0, double a1)
{
    const double rx = std::fabs(r * m_pixelWidth / m_scaleWidth);
    add({Shape::Arc, toPixelX(x), toPixelY(y), 0, 0, rx, rx, a0, a1, c, m_drawWidth, false, {}});
}

void DrawingSurface::add(const Shape& shape)
{
    const bool kept = m_shapes.size() < MaxShapes;
    if (kept)
        m_shapes.push_back(shape);
    else if (m_shapes.size() == MaxShapes)
        m_shapes.push_back({Shape::Line, 0, 0, 0, 0, 0, 0, 0, 0, {}, 0, false, {}}); // marks the list as cut
    if (m_deferred && kept) {
        if (!m_pending) {
            m_pending = true;
            m_pendingFrom = m_shapes.size() - 1;
        }
    } else {
        renderPending(); // a shape the list cannot keep is drawn now, after what waits
        render(shape);
    }
    touched();
}

class DrawingSurface::Saved {
public:
    QImage image;
    std::vector<Shape> shapes;
    double zoom;
    Color back, fill;
    int width, style;
};

std::shared_ptr<const DrawingSurface::Saved> DrawingSurface::save() const
{
    auto saved = std::make_shared<Saved>();
    saved->image = image().copy();
    saved->shapes = m_shapes;
    saved->zoom = m_zoom;
    saved->back = m_backColor;
    saved->fill = m_fillColor;
    saved->width = m_drawWidth;
    saved->style = m_fillStyle;
    return saved;
}

void DrawingSurface::restore(const Saved& saved)
{
    renderPending();
    finish();
    m_pending = m_pendingErase = false;
    if (saved.zoom == m_zoom)
        m_image = saved.image.copy();
    m_shapes = saved.shapes;
    m_backColor = saved.back;
    m_fillColor = saved.fill;
    m_drawWidth = saved.width;
    m_fillStyle = saved.style;
    touched();
}

void DrawingSurface::deferDrawing(bool defer)
{
    m_deferred = defer;
    if (!defer)
        renderPending();
}

void DrawingSurface::renderPending() const
{
    if (!m_pending)
        return;
    m_pending = false;
    if (m_pendingErase) {
        m_pendingErase = false;
        finish();
        m_image.fill(QColor::fromRgb(m_pendingEraseColor.argb()));
    }
    const std::size_t end = std::min(m_shapes.size(), MaxShapes);
    for (std::size_t i = m_pendingFrom; i < end; ++i)
        render(m_shapes[i]);
}

QPainter& DrawingSurface::painter() const
{
    if (!m_painter) {
        m_image.bits(); // detached now, so pixels written directly reach the painter's image
        m_painter = std::make_unique<QPainter>(&m_image);
        m_painter->setRenderHint(QPainter::Antialiasing, false);
        m_penKnown = m_brushKnown = false;
    }
    return *m_painter;
}

void DrawingSurface::setPen(Color c, int width) const
{
    if (m_penKnown && m_penWidth == width && m_penColor == c)
        return;
    QPen pen(QColor::fromRgb(c.argb()), width);
    pen.setCapStyle(width == 1 ? Qt::SquareCap : Qt::RoundCap);
    pen.setJoinStyle(width == 1 ? Qt::MiterJoin : Qt::RoundJoin);
    painter().setPen(pen);
    m_penKnown = true;
    m_penWidth = width;
    m_penColor = c;
}

void DrawingSurface::setBrush(bool filled, Color c) const
{
    if (m_brushKnown && m_brushFilled == filled && (!filled || m_brushColor == c))
        return;
    painter().setBrush(filled ? QBrush(QColor::fromRgb(c.argb())) : QBrush(Qt::NoBrush));
    m_brushKnown = true;
    m_brushFilled = filled;
    m_brushColor = c;
}

// Solid fills write the pixels themselves: the same pixels QPainter::fillRect
// sets, without its set-up for every rectangle. Bounds inclusive, clipped.
void DrawingSurface::fillPixels(int left, int top, int right, int bottom, Color c) const
{
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, m_image.width() - 1);
    bottom = std::min(bottom, m_image.height() - 1);
    if (left > right || top > bottom)
        return;
    const QRgb pixel = 0xff000000u | (c.argb() & 0xffffffu);
    uchar* bits = m_image.bits();
    const qsizetype stride = m_image.bytesPerLine();
    const int n = right - left + 1;
    QRgb* first = reinterpret_cast<QRgb*>(bits + top * stride) + left;
    // The first row by doubling copies (memcpy is the fast store loop at
    // hand), the others copied from it.
    const int seed = std::min(n, 16);
    std::fill(first, first + seed, pixel);
    for (int done = seed; done < n;) {
        const int chunk = std::min(done, n - done);
        std::memcpy(first + done, first, std::size_t(chunk) * sizeof(QRgb));
        done += chunk;
    }
    for (int y = top + 1; y <= bottom; ++y)
        std::memcpy(reinterpret_cast<QRgb*>(bits + y * stride) + left, first, std::size_t(n) * sizeof(QRgb));
}

// A one-pixel line between two pixel centres, both inside the image, drawn
// directly with the rule of Qt's raster engine for an aliased one-pixel pen
// with square caps: one pixel per step along the longer axis u, end pixels
// included; along the other axis v, 16.16 fixed point starting at v1 plus half
// a step, rounded up, when v grows along the line, and at v1 itself when it
// shrinks. The surface tests compare this with QPainter shape by shape. False
// when the line is not of that kind; QPainter draws it then.
bool DrawingSurface::drawThinLine(int x1, int y1, int x2, int y2, Color c) const
{
    const int w = m_image.width(), h = m_image.height();
    // Wholly beyond one edge: no pixel of it lies in the image (a train that
    // has not yet come in draws many such lines).
    if ((x1 < 0 && x2 < 0) || (y1 < 0 && y2 < 0) || (x1 >= w && x2 >= w) || (y1 >= h && y2 >= h))
        return true;
    if (x1 < 0 || x2 < 0 || y1 < 0 || y2 < 0 || x1 >= w || x2 >= w || y1 >= h || y2 >= h)
        return false;
    const QRgb pixel = 0xff000000u | (c.argb() & 0xffffffu);
    uchar* bits = m_image.bits();
    const qsizetype stride = m_image.bytesPerLine();
    auto put = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < w && y < h)
            reinterpret_cast<QRgb*>(bits + y * stride)[x] = pixel;
    };
    if (x1 == x2 && y1 == y2) {
        put(x1, y1);
        return true;
    }
    const bool alongX = std::abs(x2 - x1) >= std::abs(y2 - y1);
    // Work along u (the longer axis) with v the other one.
    int u1 = alongX ? x1 : y1, v1 = alongX ? y1 : x1, u2 = alongX ? x2 : y2, v2 = alongX ? y2 : x2;
    if (u1 > u2) {
        std::swap(u1, u2);
        std::swap(v1, v2);
    }
    const std::int64_t step = (std::int64_t(v2 - v1) * 64 * 65536) / (std::int64_t(u2 - u1) * 64);
    std::int64_t v = std::int64_t(v1) * 65536 - (step >> 1) + (((step > 0 ? 64 : 32) * step) >> 6);
    if (alongX && v1 == v2) { // a row: the commonest line of all
        fillPixels(u1, v1, u2, v1, c);
        return true;
    }
    for (int u = u1; u <= u2; ++u, v += step) {
        const int vv = static_cast<int>(v >> 16);
        if (alongX)
            put(u, vv);
        else
            put(vv, u);
    }
    return true;
}

void DrawingSurface::finish() const
{
    if (m_painter) {
        m_painter->end();
        m_painter.reset();
    }
}

// Pixels of a one-pixel arc: every pixel the exact circle passes through,
// with a point (x, y) lying on the pixel whose centre is nearest, as for line
// ends. A line drawn to a point of the same circle then ends on the arc or
// inside it. The arc is cut where it turns (at multiples of a right angle);
// each piece is then a graph over y, and every pixel row takes the run of
// columns that the piece crosses within that row's height.
void DrawingSurface::drawThinArc(double cx, double cy, double r, double a0, double span, Color c) const
{
    const double quarter = M_PI / 2;
    double t0 = a0;
    const double end = a0 + span;
    while (t0 < end) {
        const double t1 = std::min(end, (std::floor(t0 / quarter + 1e-12) + 1) * quarter);
        if (!(t1 > t0))
            break; // angles too large to cut
        const double side = std::cos((t0 + t1) / 2) >= 0 ? 1.0 : -1.0;
        // Device y grows downwards.
        const double ya = cy - r * std::sin(t0), yb = cy - r * std::sin(t1);
        const double yLow = std::min(ya, yb), yHigh = std::max(ya, yb);
        auto xAt = [&](double y) { return cx + side * std::sqrt(std::max(0.0, r * r - (y - cy) * (y - cy))); };
        const int firstRow = std::max(toDevice(yLow), 0), lastRow = std::min(toDevice(yHigh), m_image.height() - 1);
        for (int row = firstRow; row <= lastRow; ++row) {
            const double x1 = xAt(std::max(yLow, row - 0.5)), x2 = xAt(std::min(yHigh, row + 0.5));
            fillPixels(toDevice(std::min(x1, x2)), row, toDevice(std::max(x1, x2)), row, c);
        }
        t0 = t1;
    }
}

void DrawingSurface::render(const Shape& s) const
{
    QPainter& p = painter();
    const double z = m_zoom;
    const double centre = (z - 1) / 2; // a design pixel's centre inside its zoomed cell
    auto pt = [&](double x, double y) { return QPoint(toDevice(x * z + centre), toDevice(y * z + centre)); };
    const int cell = std::max(1, toDevice(z));

    auto deviceWidth = [&](int width) { return std::max(1, toDevice(width * z)); };
    auto fillCells = [&](double x1, double y1, double x2, double y2, Color c) {
        const int left = toDevice(std::min(x1, x2) * z), right = toDevice(std::max(x1, x2) * z) + cell - 1;
        const int top = toDevice(std::min(y1, y2) * z), bottom = toDevice(std::max(y1, y2) * z) + cell - 1;
        fillPixels(left, top, right, bottom, c);
    };

    switch (s.kind) {
    case Shape::Line: {
        if (s.width == 0)
            return; // the mark of a cut list
        double x1 = s.x1 * z + centre, y1 = s.y1 * z + centre, x2 = s.x2 * z + centre, y2 = s.y2 * z + centre;
        if (!clipSegment(x1, y1, x2, y2))
            break;
        const QPoint a(toDevice(x1), toDevice(y1)), b(toDevice(x2), toDevice(y2));
        const int w = deviceWidth(s.width);
        if (w == 1 && drawThinLine(a.x(), a.y(), b.x(), b.y(), s.pen))
            break;
        setPen(s.pen, w);
        p.drawLine(a, b);
        break;
    }
    case Shape::FilledBox:
        fillCells(s.x1, s.y1, s.x2, s.y2, s.pen);
        break;
    case Shape::Box: {
        if (s.filled)
            fillCells(s.x1, s.y1, s.x2, s.y2, s.fill);
        setPen(s.pen, deviceWidth(s.width));
        setBrush(false, {});
        const QPoint a = pt(std::min(s.x1, s.x2), std::min(s.y1, s.y2));
        const QPoint b = pt(std::max(s.x1, s.x2), std::max(s.y1, s.y2));
        p.drawRect(QRect(a.x(), a.y(), b.x() - a.x(), b.y() - a.y()));
        break;
    }
    case Shape::Ellipse: {
        setPen(s.pen, deviceWidth(s.width));
        setBrush(s.filled, s.fill);
        const double cx = std::clamp(s.x1 * z + centre, -Limit, Limit), cy = std::clamp(s.y1 * z + centre, -Limit, Limit);
        const double rx = std::min(s.rx, Limit) * z, ry = std::min(s.ry, Limit) * z;
        const QRect whole(toDevice(cx) - toDevice(rx), toDevice(cy) - toDevice(ry), 2 * toDevice(rx), 2 * toDevice(ry));
        // A circle goes where it is, unrounded (QPainter's paths take pixel
        // (i, j) to span i to i + 1, hence the half-pixel shift). One with a
        // whole centre and radius in design pixels, as clocks and heads
        // have, and an ellipse, are QPainter's figures of whole pixels.
        auto isWhole = [](double v) { return v == std::floor(v); };
        if (s.rx == s.ry && !(isWhole(s.x1) && isWhole(s.y1) && isWhole(s.rx)))
            p.drawEllipse(QRectF(cx + 0.5 - rx, cy + 0.5 - ry, 2 * rx, 2 * ry));
        else
            p.drawEllipse(whole);
        break;
    }
    case Shape::Arc: {
        double span = s.a1 - s.a0;
        if (span < 0)
            span += 2 * M_PI; // arcs always run counter-clockwise from a0 to a1
        const double cx = std::clamp(s.x1 * z + centre, -Limit, Limit), cy = std::clamp(s.y1 * z + centre, -Limit, Limit);
        const double r = std::min(s.rx, Limit) * z;
        const int w = deviceWidth(s.width);
        if (w == 1) {
            drawThinArc(cx, cy, r, s.a0, span, s.pen);
            break;
        }
        setPen(s.pen, w);
        setBrush(false, {});
        const QRectF box(cx + 0.5 - r, cy + 0.5 - r, 2 * r, 2 * r);
        QPainterPath arc;
        arc.arcMoveTo(box, s.a0 * 180.0 / M_PI);
        arc.arcTo(box, s.a0 * 180.0 / M_PI, span * 180.0 / M_PI);
        p.drawPath(arc);
        break;
    }
    }
}

void DrawingSurface::setZoom(double zoom)
{
    zoom = std::clamp(zoom, 0.25, 16.0);
    if (zoom == m_zoom)
        return;
    renderPending();
    finish();
    const QImage old = m_image;
    m_zoom = zoom;
    m_image = QImage(toDevice(m_pixelWidth * zoom), toDevice(m_pixelHeight * zoom), QImage::Format_RGB32);
    m_image.fill(QColor::fromRgb(m_backColor.argb()));
    if (m_shapes.size() > MaxShapes) {
        QPainter(&m_image).drawImage(m_image.rect(), old); // the list was cut: scale what is there
    } else {
        for (const Shape& s : m_shapes)
            render(s);
    }
    touched();
}

bool DrawingSurface::paintShapes(QPainter& p) const
{
    if (m_shapes.size() > MaxShapes)
        return false;
    p.save();
    p.fillRect(QRectF(0, 0, m_pixelWidth, m_pixelHeight), QColor::fromRgb(m_backColor.argb()));
    // A design pixel's centre, where the raster drawing puts a thin line.
    auto centre = [](double x, double y) {
        return QPointF(std::clamp(x, -Limit, Limit) + 0.5, std::clamp(y, -Limit, Limit) + 0.5);
    };
    // Whole cells from corner to corner, edges included, as fillCells covers them.
    auto cells = [](const Shape& s) {
        return QRectF(QPointF(std::min(s.x1, s.x2), std::min(s.y1, s.y2)),
                      QPointF(std::max(s.x1, s.x2) + 1, std::max(s.y1, s.y2) + 1))
            .intersected(QRectF(-Limit, -Limit, 2 * Limit, 2 * Limit));
    };
    for (const Shape& s : m_shapes) {
        QPen pen(QColor::fromRgb(s.pen.argb()), s.width);
        pen.setCapStyle(s.width == 1 ? Qt::SquareCap : Qt::RoundCap);
        pen.setJoinStyle(s.width == 1 ? Qt::MiterJoin : Qt::RoundJoin);
        p.setPen(pen);
        p.setBrush(s.filled && s.kind != Shape::Arc ? QBrush(QColor::fromRgb(s.fill.argb())) : QBrush(Qt::NoBrush));
        switch (s.kind) {
        case Shape::Line: {
            double x1 = s.x1, y1 = s.y1, x2 = s.x2, y2 = s.y2;
            if (s.width != 0 && clipSegment(x1, y1, x2, y2))
                p.drawLine(centre(x1, y1), centre(x2, y2));
            break;
        }
        case Shape::FilledBox:
            p.fillRect(cells(s), QColor::fromRgb(s.pen.argb()));
            break;
        case Shape::Box:
            if (s.filled)
                p.fillRect(cells(s), QColor::fromRgb(s.fill.argb()));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(centre(std::min(s.x1, s.x2), std::min(s.y1, s.y2)),
                              centre(std::max(s.x1, s.x2), std::max(s.y1, s.y2))));
            break;
        case Shape::Ellipse:
            p.drawEllipse(centre(s.x1, s.y1), std::min(s.rx, Limit), std::min(s.ry, Limit));
            break;
        case Shape::Arc: {
            const double r = std::min(s.rx, Limit);
            double span = s.a1 - s.a0;
            if (span < 0)
                span += 2 * M_PI;
            const QPointF c = centre(s.x1, s.y1);
            p.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), toDevice(s.a0 * 180.0 / M_PI * 16.0),
                      toDevice(span * 180.0 / M_PI * 16.0));
            break;
        }
        }
    }
    p.restore();
    return true;
}

const QImage& DrawingSurface::image() const
{
    renderPending();
    finish();
    return m_image;
}

Color DrawingSurface::pixel(int column, int row) const
{
    const QImage& img = image();
    const int x = toDevice(column * m_zoom), y = toDevice(row * m_zoom);
    if (x < 0 || y < 0 || x >= img.width() || y >= img.height())
        return m_backColor;
    return Color::fromArgb(img.pixel(x, y));
}

Color DrawingSurface::colorAt(double x, double y) const
{
    return pixel(toDevice(toPixelX(x)), toDevice(toPixelY(y)));
}

void DrawingSurface::touched()
{
    if (!m_dirty) {
        m_dirty = true;
        if (m_changed)
            m_changed();
    }
}
