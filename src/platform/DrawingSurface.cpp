#include "platform/DrawingSurface.h"

#include "platform/HighContrast.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>

namespace {

// Coordinates far outside the picture are pulled in before they become ints,
// so an absurd position is clipped instead of overflowing.
constexpr double Limit = 1 << 20;

// floor(v + 0.5): the conversion cuts toward zero, so a negative value with
// a fraction comes out one too high. (std::floor is a call into libm here,
// and this runs for every coordinate of every shape drawn.)
int toDevice(double v)
{
    const double t = std::clamp(v, -Limit, Limit) + 0.5;
    const int cut = static_cast<int>(t);
    return cut - (t < cut ? 1 : 0);
}

// Cuts a segment to the square within Limit of the origin, keeping its
// direction (pulling each end in on its own would turn a line that runs far
// out of the picture). False when nothing of it is left.
bool clipSegment(double& x1, double& y1, double& x2, double& y2)
{
    // Both ends within the square (the common case): nothing is cut. The
    // end is still taken as x1 + (x2 - x1), as the cut below would leave it,
    // so the rounding to pixels is the same either way.
    if (std::fabs(x1) <= Limit && std::fabs(y1) <= Limit && std::fabs(x2) <= Limit && std::fabs(y2) <= Limit) {
        x2 = x1 + (x2 - x1), y2 = y1 + (y2 - y1);
        return true;
    }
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

// Every surface alive, so a switch of "Contraste élevé" draws them all again.
std::mutex g_surfacesLock;
std::set<DrawingSurface*>& surfaces()
{
    static std::set<DrawingSurface*> all;
    return all;
}

} // namespace

void drawingSurfacesFollowContrast()
{
    std::set<DrawingSurface*> all;
    {
        const std::lock_guard<std::mutex> lock(g_surfacesLock);
        all = surfaces();
    }
    for (DrawingSurface* surface : all)
        surface->followContrast();
}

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
    , m_contrast(HighContrast::on())
{
    {
        const std::lock_guard<std::mutex> lock(g_surfacesLock);
        surfaces().insert(this);
    }
    m_image.fill(QColor::fromRgb(shownBack().argb()));
    m_imageBack = m_backColor;
    m_clip = m_image.rect();
}

DrawingSurface::~DrawingSurface()
{
    {
        const std::lock_guard<std::mutex> lock(g_surfacesLock);
        surfaces().erase(this);
    }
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

// The image keeps what it shows until it is next read (settle). A list that
// was cut cannot be compared: such a picture is erased at once.
void DrawingSurface::erase(Color c)
{
    if (m_pending) {
        m_shapes.clear();
    } else if (!m_cut) {
        m_onImage.swap(m_shapes);
        m_shapes.clear();
        m_pending = true;
    } else {
        m_cut = false;
        finish();
        m_image.fill(QColor::fromRgb((m_contrast ? HighContrast::groundColour(c) : c).argb()));
        m_imageBack = c;
        m_changedAreas.add(m_image.rect());
    }
    touched();
}

bool DrawingSurface::same(const Shape& a, const Shape& b)
{
    return a.kind == b.kind && a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 && a.rx == b.rx
        && a.ry == b.ry && a.a0 == b.a0 && a.a1 == b.a1 && a.pen == b.pen && a.width == b.width
        && a.filled == b.filled && a.fill == b.fill;
}

// Every device pixel the shape may set, with a margin for pen widths and
// rounding; clipped to the image.
QRect DrawingSurface::deviceBounds(const Shape& s) const
{
    const double z = m_zoom;
    const double pad = std::max(1, toDevice(std::max(s.width, m_contrast ? 2 : 1) * z)) + z + 2;
    double left, top, right, bottom;
    if (s.kind == Shape::Ellipse || s.kind == Shape::Arc) {
        left = (s.x1 - s.rx) * z, right = (s.x1 + s.rx) * z;
        top = (s.y1 - s.ry) * z, bottom = (s.y1 + s.ry) * z;
    } else {
        left = std::min(s.x1, s.x2) * z, right = std::max(s.x1, s.x2) * z;
        top = std::min(s.y1, s.y2) * z, bottom = std::max(s.y1, s.y2) * z;
    }
    const int w = m_image.width(), h = m_image.height();
    // NaN coordinates compare false everywhere: such a shape may be anywhere.
    if (!(left <= right && top <= bottom))
        return QRect(0, 0, w, h);
    // Pulled into the image (an empty rectangle when wholly outside).
    auto at = [](double v, int size) { return static_cast<int>(std::clamp(v, -1.0, double(size))); };
    return QRect(QPoint(std::max(0, at(left - pad, w)), std::max(0, at(top - pad, h))),
                 QPoint(std::min(w - 1, at(right + pad, w)), std::min(h - 1, at(bottom + pad, h))));
}

// Brings the image up to the shapes listed since the last erase: only the
// areas where they differ from what the image shows are drawn again. Where
// both lists share a run of shapes at their start and at their end, every
// pixel outside the shapes between those runs is painted by the same shapes
// in the same order, so it is already right.
void DrawingSurface::settle() const
{
    if (!m_pending)
        return;
    m_pending = false;
    const std::size_t n = m_onImage.size(), m = m_shapes.size();
    std::size_t head = 0, tail = 0;
    while (head < n && head < m && same(m_onImage[head], m_shapes[head]))
        ++head;
    while (tail < n - head && tail < m - head && same(m_onImage[n - 1 - tail], m_shapes[m - 1 - tail]))
        ++tail;
    // The bounds of the shared runs were worked out when the image was last
    // brought up to date, if that list is the one it shows now.
    std::vector<QRect> shown;
    if (m_bounds.size() == n)
        shown.swap(m_bounds);
    auto shownBounds = [&](std::size_t i) { return shown.empty() ? deviceBounds(m_onImage[i]) : shown[i]; };
    m_bounds.resize(m);
    for (std::size_t i = 0; i < m; ++i) {
        if (i < head)
            m_bounds[i] = shownBounds(i);
        else if (i >= m - tail)
            m_bounds[i] = shownBounds(n - (m - i));
        else
            m_bounds[i] = deviceBounds(m_shapes[i]);
    }
    DamageArea area;
    if (m_imageBack != m_backColor) {
        area.add(m_image.rect());
    } else {
        for (std::size_t i = head; i < n - tail; ++i)
            area.add(shownBounds(i));
        for (std::size_t i = head; i < m - tail; ++i)
            area.add(m_bounds[i]);
    }
    m_onImage.clear();
    m_imageBack = m_backColor;
    for (const QRect& r : area.rects())
        redraw(r);
}

// The background and every shape that reaches the area, drawn inside it only.
void DrawingSurface::redraw(const QRect& area) const
{
    const bool whole = area == m_image.rect();
    m_clip = area;
    if (!whole)
        painter().setClipRect(area);
    // QImage::bits() checks for sharing at every call; nothing here shares
    // or replaces the image, so the pixels are asked for once.
    struct Pixels {
        uchar*& kept;
        ~Pixels() { kept = nullptr; }
    } pixels{m_pixels = m_image.bits()};
    fillPixels(area.left(), area.top(), area.right(), area.bottom(), shownBack());
    for (std::size_t i = 0; i < m_shapes.size(); ++i) {
        const QRect& b = m_bounds[i];
        if (whole || (b.left() <= area.right() && area.left() <= b.right() && b.top() <= area.bottom()
                      && area.top() <= b.bottom()))
            render(m_shapes[i]);
    }
    if (!whole)
        painter().setClipping(false);
    m_clip = m_image.rect();
    m_changedAreas.add(area);
}

std::size_t DrawingSurface::shapeBytes() const
{
    return (m_shapes.capacity() + m_onImage.capacity()) * sizeof(Shape) + m_bounds.capacity() * sizeof(QRect);
}

std::vector<QRect> DrawingSurface::takeChanges()
{
    settle();
    std::vector<QRect> changed = m_changedAreas.rects();
    m_changedAreas.clear();
    m_dirty = false;
    return changed;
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
    // While deferred, shapes drawn on without an erase wait too: the image
    // shows the list as it is now.
    if (m_deferred && !m_pending && !m_cut && m_shapes.size() < MaxShapes) {
        m_onImage = m_shapes;
        m_pending = true;
    }
    if (m_pending && m_shapes.size() >= MaxShapes)
        settle(); // the list is about to be cut: draw what it holds now
    if (m_cut) {
        // only the image holds the picture until the next erase
    } else if (m_shapes.size() < MaxShapes) {
        m_shapes.push_back(shape);
    } else {
        // Drawn on and on without an erase: from here on only the image holds
        // the picture, and the list gives its memory back.
        m_cut = true;
        std::vector<Shape>().swap(m_shapes);
        std::vector<Shape>().swap(m_onImage);
        std::vector<QRect>().swap(m_bounds);
    }
    if (!m_pending) {
        render(shape);
        m_changedAreas.add(deviceBounds(shape));
    }
    touched();
}

class DrawingSurface::Saved {
public:
    QImage image;
    std::vector<Shape> shapes;
    bool cut;
    double zoom;
    Color back, fill;
    int width, style;
    bool contrast;
};

std::shared_ptr<const DrawingSurface::Saved> DrawingSurface::save() const
{
    auto saved = std::make_shared<Saved>();
    saved->image = image().copy();
    saved->shapes = m_shapes;
    saved->cut = m_cut;
    saved->zoom = m_zoom;
    saved->back = m_backColor;
    saved->fill = m_fillColor;
    saved->width = m_drawWidth;
    saved->style = m_fillStyle;
    saved->contrast = m_contrast;
    return saved;
}

void DrawingSurface::restore(const Saved& saved)
{
    finish();
    m_pending = false;
    m_onImage.clear();
    m_bounds.clear(); // of other shapes
    m_shapes = saved.shapes;
    m_cut = saved.cut;
    m_backColor = saved.back;
    m_fillColor = saved.fill;
    m_drawWidth = saved.width;
    m_fillStyle = saved.style;
    if (saved.zoom == m_zoom && saved.contrast == m_contrast) {
        m_image = saved.image.copy();
    } else { // zoomed or switched since: drawn again
        m_image.fill(QColor::fromRgb(shownBack().argb()));
        if (m_cut)
            QPainter(&m_image).drawImage(m_image.rect(), saved.image);
        else
            for (const Shape& s : m_shapes)
                render(s);
        finish();
    }
    m_imageBack = m_backColor;
    m_changedAreas.add(m_image.rect());
    touched();
}

void DrawingSurface::deferDrawing(bool defer)
{
    m_deferred = defer;
    if (!defer)
        settle();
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

QPen DrawingSurface::devicePen(Color c, int width) const
{
    QPen pen(QColor::fromRgb(c.argb()), width);
    pen.setCapStyle(width == 1 ? Qt::SquareCap : Qt::RoundCap);
    pen.setJoinStyle(width == 1 ? Qt::MiterJoin : Qt::RoundJoin);
    return pen;
}

void DrawingSurface::setPen(Color c, int width) const
{
    if (m_penKnown && m_penWidth == width && m_penColor == c)
        return;
    painter().setPen(devicePen(c, width));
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

// The image's pixels, for writing: kept while a redraw runs, asked for
// (and the image detached if shared) otherwise.
uchar* DrawingSurface::pixelsToWrite() const
{
    return m_pixels ? m_pixels : m_image.bits();
}

// Solid fills write the pixels themselves: the same pixels QPainter::fillRect
// sets, without its set-up for every rectangle. Bounds inclusive, clipped.
void DrawingSurface::fillPixels(int left, int top, int right, int bottom, Color c) const
{
    left = std::max(left, m_clip.left());
    top = std::max(top, m_clip.top());
    right = std::min(right, m_clip.right());
    bottom = std::min(bottom, m_clip.bottom());
    if (left > right || top > bottom)
        return;
    const QRgb pixel = 0xff000000u | (c.argb() & 0xffffffu);
    uchar* bits = pixelsToWrite();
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
    // A row or a column keeps its pixels where it is cut by the picture's
    // edge (a rail, a guide line, a nose's shading running off the picture):
    // the part inside is the same run of pixels, clipped.
    if (y1 == y2) {
        fillPixels(std::min(x1, x2), y1, std::max(x1, x2), y1, c);
        return true;
    }
    if (x1 == x2) {
        fillPixels(x1, std::min(y1, y2), x1, std::max(y1, y2), c);
        return true;
    }
    if (x1 < 0 || x2 < 0 || y1 < 0 || y2 < 0 || x1 >= w || x2 >= w || y1 >= h || y2 >= h)
        return false;
    const QRgb pixel = 0xff000000u | (c.argb() & 0xffffffu);
    uchar* bits = pixelsToWrite();
    const qsizetype stride = m_image.bytesPerLine();
    const bool alongX = std::abs(x2 - x1) >= std::abs(y2 - y1);
    // Work along u (the longer axis) with v the other one.
    int u1 = alongX ? x1 : y1, v1 = alongX ? y1 : x1, u2 = alongX ? x2 : y2, v2 = alongX ? y2 : x2;
    if (u1 > u2) {
        std::swap(u1, u2);
        std::swap(v1, v2);
    }
    const std::int64_t step = (std::int64_t(v2 - v1) * 64 * 65536) / (std::int64_t(u2 - u1) * 64);
    const std::int64_t start = std::int64_t(v1) * 65536 - (step >> 1) + (((step > 0 ? 64 : 32) * step) >> 6);
    // Only the steps inside the clip along u are walked (a redraw's clip is
    // often a small part of a long line); v is where the whole line has it.
    const int uLow = alongX ? m_clip.left() : m_clip.top(), uHigh = alongX ? m_clip.right() : m_clip.bottom();
    const int vLow = alongX ? m_clip.top() : m_clip.left(), vHigh = alongX ? m_clip.bottom() : m_clip.right();
    const int from = std::max(u1, uLow), to = std::min(u2, uHigh);
    std::int64_t v = start + std::int64_t(from - u1) * step;
    for (int u = from; u <= to; ++u, v += step) {
        const int vv = static_cast<int>(v >> 16);
        if (vv < vLow || vv > vHigh)
            continue;
        if (alongX)
            reinterpret_cast<QRgb*>(bits + vv * stride)[u] = pixel;
        else
            reinterpret_cast<QRgb*>(bits + u * stride)[vv] = pixel;
    }
    return true;
}

// A shape QPainter would draw with its anchor at `anchor`, copied from its
// stamp: `reach` (relative to the anchor) bounds its pixels. False when the
// stamp would be too large to keep; the caller draws the shape itself then.
bool DrawingSurface::stamp(const ShapeStamps::Key& key, QPoint anchor, const QRect& reach, Color pen, Color fill,
                           const std::function<void(QPainter&, QPoint)>& draw) const
{
    constexpr int Largest = 4096;
    if (reach.width() > Largest || reach.height() > Largest)
        return false;
    if (!reach.translated(anchor).intersects(m_image.rect()))
        return true; // nothing of it in the picture
    for (const ShapeStamps::Run& run : m_stamps.runs(key, reach, draw)) {
        const int y = anchor.y() + run.dy;
        fillPixels(anchor.x() + run.left, y, anchor.x() + run.right, y, run.pen ? pen : fill);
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

// The shape as "Contraste élevé" shows it: grounds light, pens dark, lines
// 2 pixels wide at least.
DrawingSurface::Shape DrawingSurface::contrasted(const Shape& s)
{
    Shape c = s;
    if (s.kind == Shape::FilledBox) {
        c.pen = HighContrast::groundColour(s.pen);
    } else {
        c.pen = HighContrast::penColour(s.pen);
        if (c.width != 0) // 0 marks a cut list
            c.width = std::max(2, s.width);
    }
    c.fill = HighContrast::groundColour(s.fill);
    return c;
}

Color DrawingSurface::shownBack() const
{
    return m_contrast ? HighContrast::groundColour(m_backColor) : m_backColor;
}

void DrawingSurface::render(const Shape& shape) const
{
    Shape mapped;
    const Shape& s = m_contrast ? (mapped = contrasted(shape)) : shape;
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
        const QPoint d = b - a;
        const QRect reach = QRect(QPoint(std::min(0, d.x()), std::min(0, d.y())), QPoint(std::max(0, d.x()), std::max(0, d.y())))
                                .adjusted(-w - 2, -w - 2, w + 2, w + 2);
        if (w > 1 && stamp({Shape::Line, d.x(), d.y(), w, false}, a, reach, s.pen, s.pen, [&](QPainter& q, QPoint o) {
                q.setPen(devicePen(Color::fromArgb(ShapeStamps::PenColour), w));
                q.drawLine(o, o + d);
            }))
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
        const int w = deviceWidth(s.width);
        const QPoint a = pt(std::min(s.x1, s.x2), std::min(s.y1, s.y2));
        const QPoint b = pt(std::max(s.x1, s.x2), std::max(s.y1, s.y2));
        const QSize size(b.x() - a.x(), b.y() - a.y());
        const QRect reach = QRect(QPoint(0, 0), size).adjusted(-w - 2, -w - 2, w + 2, w + 2);
        if (w > 1 && stamp({Shape::Box, size.width(), size.height(), w, false}, a, reach, s.pen, s.pen,
                           [&](QPainter& q, QPoint o) {
                               q.setPen(devicePen(Color::fromArgb(ShapeStamps::PenColour), w));
                               q.setBrush(Qt::NoBrush);
                               q.drawRect(QRect(o, size));
                           }))
            break;
        // A one-pixel outline inside the picture is the rows and columns of
        // its corners, ends included, as QPainter strokes it (QPainter's own
        // clipping of one cut by an edge moves a pixel here and there).
        if (w == 1 && size.width() > 0 && size.height() > 0 && a.x() >= 0 && a.y() >= 0 && b.x() < m_image.width()
            && b.y() < m_image.height()) {
            fillPixels(a.x(), a.y(), b.x(), a.y(), s.pen);
            fillPixels(a.x(), b.y(), b.x(), b.y(), s.pen);
            fillPixels(a.x(), a.y(), a.x(), b.y(), s.pen);
            fillPixels(b.x(), a.y(), b.x(), b.y(), s.pen);
            break;
        }
        setPen(s.pen, w);
        setBrush(false, {});
        p.drawRect(QRect(a, size));
        break;
    }
    case Shape::Ellipse: {
        const int w = deviceWidth(s.width);
        setPen(s.pen, w);
        setBrush(s.filled, s.fill);
        const double cx = std::clamp(s.x1 * z + centre, -Limit, Limit), cy = std::clamp(s.y1 * z + centre, -Limit, Limit);
        const double rx = std::min(s.rx, Limit) * z, ry = std::min(s.ry, Limit) * z;
        const QRect whole(toDevice(cx) - toDevice(rx), toDevice(cy) - toDevice(ry), 2 * toDevice(rx), 2 * toDevice(ry));
        // A circle goes where it is, unrounded (QPainter's paths take pixel
        // (i, j) to span i to i + 1, hence the half-pixel shift). One with a
        // whole centre and radius in design pixels, as clocks and heads
        // have, and an ellipse, are QPainter's figures of whole pixels.
        auto isWhole = [](double v) { return v == std::floor(v); };
        if (s.rx == s.ry && !(isWhole(s.x1) && isWhole(s.y1) && isWhole(s.rx))) {
            p.drawEllipse(QRectF(cx + 0.5 - rx, cy + 0.5 - ry, 2 * rx, 2 * ry));
            break;
        }
        const QSize size = whole.size();
        const QRect reach = QRect(QPoint(0, 0), size).adjusted(-w - 2, -w - 2, w + 2, w + 2);
        // A one-pixel outline is stamped only where QPainter would not clip it.
        if ((w > 1 || m_image.rect().contains(reach.translated(whole.topLeft())))
            && stamp({Shape::Ellipse, size.width(), size.height(), w, s.filled}, whole.topLeft(), reach, s.pen, s.fill,
                     [&](QPainter& q, QPoint o) {
                         q.setPen(devicePen(Color::fromArgb(ShapeStamps::PenColour), w));
                         q.setBrush(s.filled ? QBrush(QColor::fromRgb(ShapeStamps::BrushColour)) : QBrush(Qt::NoBrush));
                         q.drawEllipse(QRect(o, size));
                     }))
            break;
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
    m_zoom = zoom;
    renderAfresh();
}

void DrawingSurface::followContrast()
{
    if (m_contrast == HighContrast::on())
        return;
    m_contrast = HighContrast::on();
    renderAfresh();
}

void DrawingSurface::renderAfresh()
{
    finish();
    const QImage old = m_image;
    m_image = QImage(toDevice(m_pixelWidth * m_zoom), toDevice(m_pixelHeight * m_zoom), QImage::Format_RGB32);
    m_image.fill(QColor::fromRgb(shownBack().argb()));
    // Everything is drawn afresh: a pending comparison has nothing to save.
    m_pending = false;
    m_onImage.clear();
    m_bounds.clear(); // at the old zoom
    m_imageBack = m_backColor;
    m_clip = m_image.rect();
    m_changedAreas.clear();
    m_changedAreas.add(m_image.rect());
    if (m_cut) {
        QPainter(&m_image).drawImage(m_image.rect(), old); // the list was cut: scale what is there
    } else {
        for (const Shape& s : m_shapes)
            render(s);
    }
    touched();
}

bool DrawingSurface::paintShapes(QPainter& p) const
{
    if (m_cut)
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
    settle();
    finish();
    return m_image;
}

const QImage& DrawingSurface::imageToShow() const
{
    settle();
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
