#include "platform/DrawingSurface.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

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
    if (m_shapes.size() < MaxShapes)
        m_shapes.push_back(shape);
    else if (m_shapes.size() == MaxShapes)
        m_shapes.push_back({Shape::Line, 0, 0, 0, 0, 0, 0, 0, 0, {}, 0, false, {}}); // marks the list as cut
    render(shape);
    touched();
}

QPainter& DrawingSurface::painter() const
{
    if (!m_painter) {
        m_painter = std::make_unique<QPainter>(&m_image);
        m_painter->setRenderHint(QPainter::Antialiasing, false);
    }
    return *m_painter;
}

void DrawingSurface::finish() const
{
    if (m_painter) {
        m_painter->end();
        m_painter.reset();
    }
}

void DrawingSurface::render(const Shape& s) const
{
    QPainter& p = painter();
    const double z = m_zoom;
    const double centre = (z - 1) / 2; // a design pixel's centre inside its zoomed cell
    auto pt = [&](double x, double y) { return QPoint(toDevice(x * z + centre), toDevice(y * z + centre)); };
    const int cell = std::max(1, toDevice(z));

    auto setPen = [&](Color c, int width) {
        const int w = std::max(1, toDevice(width * z));
        QPen pen(QColor::fromRgb(c.argb()), w);
        pen.setCapStyle(w == 1 ? Qt::SquareCap : Qt::RoundCap);
        pen.setJoinStyle(w == 1 ? Qt::MiterJoin : Qt::RoundJoin);
        p.setPen(pen);
    };
    auto fillCells = [&](double x1, double y1, double x2, double y2, Color c) {
        const int left = toDevice(std::min(x1, x2) * z), right = toDevice(std::max(x1, x2) * z) + cell - 1;
        const int top = toDevice(std::min(y1, y2) * z), bottom = toDevice(std::max(y1, y2) * z) + cell - 1;
        p.fillRect(QRect(QPoint(left, top), QPoint(right, bottom)), QColor::fromRgb(c.argb()));
    };

    switch (s.kind) {
    case Shape::Line: {
        if (s.width == 0)
            return; // the mark of a cut list
        setPen(s.pen, s.width);
        double x1 = s.x1 * z + centre, y1 = s.y1 * z + centre, x2 = s.x2 * z + centre, y2 = s.y2 * z + centre;
        if (clipSegment(x1, y1, x2, y2))
            p.drawLine(QPoint(toDevice(x1), toDevice(y1)), QPoint(toDevice(x2), toDevice(y2)));
        break;
    }
    case Shape::FilledBox:
        fillCells(s.x1, s.y1, s.x2, s.y2, s.pen);
        break;
    case Shape::Box: {
        if (s.filled)
            fillCells(s.x1, s.y1, s.x2, s.y2, s.fill);
        setPen(s.pen, s.width);
        p.setBrush(Qt::NoBrush);
        const QPoint a = pt(std::min(s.x1, s.x2), std::min(s.y1, s.y2));
        const QPoint b = pt(std::max(s.x1, s.x2), std::max(s.y1, s.y2));
        p.drawRect(QRect(a.x(), a.y(), b.x() - a.x(), b.y() - a.y()));
        break;
    }
    case Shape::Ellipse: {
        setPen(s.pen, s.width);
        p.setBrush(s.filled ? QBrush(QColor::fromRgb(s.fill.argb())) : QBrush(Qt::NoBrush));
        const QPoint c = pt(s.x1, s.y1);
        const int rx = toDevice(std::min(s.rx, Limit) * z), ry = toDevice(std::min(s.ry, Limit) * z);
        p.drawEllipse(QRect(c.x() - rx, c.y() - ry, 2 * rx, 2 * ry));
        break;
    }
    case Shape::Arc: {
        setPen(s.pen, s.width);
        const QPoint c = pt(s.x1, s.y1);
        const int r = toDevice(std::min(s.rx, Limit) * z);
        double span = s.a1 - s.a0;
        if (span < 0)
            span += 2 * M_PI; // arcs always run counter-clockwise from a0 to a1
        const int start16 = toDevice(s.a0 * 180.0 / M_PI * 16.0);
        const int span16 = toDevice(span * 180.0 / M_PI * 16.0);
        p.drawArc(QRect(c.x() - r, c.y() - r, 2 * r, 2 * r), start16, span16);
        break;
    }
    }
}

void DrawingSurface::setZoom(double zoom)
{
    zoom = std::clamp(zoom, 0.25, 16.0);
    if (zoom == m_zoom)
        return;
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

const QImage& DrawingSurface::image() const
{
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
