#pragma once
// Plain plane geometry for the models' pixels: points, sizes, rectangles and
// segments of doubles, free of any toolkit. They compute as the drawing
// code's own types do (a rectangle is its top-left corner and its size, two
// points or sizes are equal to about twelve significant digits), so a box
// converted either way is the same box to the last bit and compares alike.

namespace spacetime {

// Equal to twelve significant digits, or both within 1e-12 of zero.
constexpr bool nearlyEqual(double a, double b)
{
    const double d = a > b ? a - b : b - a;
    if (a == 0 || b == 0)
        return d <= 1e-12;
    const double ma = a < 0 ? -a : a, mb = b < 0 ? -b : b;
    return d * 1000000000000. <= (ma < mb ? ma : mb);
}

struct PointF {
    double xp = 0, yp = 0;

    constexpr PointF() = default;
    constexpr PointF(double x, double y)
        : xp(x)
        , yp(y)
    {
    }
    constexpr double x() const { return xp; }
    constexpr double y() const { return yp; }
    friend constexpr PointF operator+(PointF a, PointF b) { return {a.xp + b.xp, a.yp + b.yp}; }
    friend constexpr PointF operator-(PointF a, PointF b) { return {a.xp - b.xp, a.yp - b.yp}; }
    friend constexpr bool operator==(PointF a, PointF b) { return nearlyEqual(a.xp, b.xp) && nearlyEqual(a.yp, b.yp); }
    friend constexpr bool operator!=(PointF a, PointF b) { return !(a == b); }
};

struct SizeF {
    double w = 0, h = 0;

    constexpr SizeF() = default;
    constexpr SizeF(double width, double height)
        : w(width)
        , h(height)
    {
    }
    constexpr double width() const { return w; }
    constexpr double height() const { return h; }
};

struct RectF {
    double xp = 0, yp = 0, w = 0, h = 0;

    constexpr RectF() = default;
    constexpr RectF(double x, double y, double width, double height)
        : xp(x)
        , yp(y)
        , w(width)
        , h(height)
    {
    }
    constexpr double x() const { return xp; }
    constexpr double y() const { return yp; }
    constexpr double width() const { return w; }
    constexpr double height() const { return h; }
    constexpr double left() const { return xp; }
    constexpr double top() const { return yp; }
    constexpr double right() const { return xp + w; }
    constexpr double bottom() const { return yp + h; }
    constexpr PointF center() const { return {xp + w / 2, yp + h / 2}; }
    constexpr bool isEmpty() const { return !(w > 0) || !(h > 0); }
    void moveLeft(double x) { xp = x; }
    void moveTop(double y) { yp = y; }
    constexpr RectF adjusted(double l, double t, double r, double b) const
    {
        return {xp + l, yp + t, w - l + r, h - t + b};
    }
    friend constexpr bool operator==(const RectF& a, const RectF& b)
    {
        return PointF(a.xp, a.yp) == PointF(b.xp, b.yp) && PointF(a.w, a.h) == PointF(b.w, b.h);
    }
    friend constexpr bool operator!=(const RectF& a, const RectF& b) { return !(a == b); }
};

struct LineF {
    PointF a, b;

    constexpr LineF() = default;
    constexpr LineF(PointF p1, PointF p2)
        : a(p1)
        , b(p2)
    {
    }
    constexpr LineF(double x1, double y1, double x2, double y2)
        : a(x1, y1)
        , b(x2, y2)
    {
    }
    constexpr PointF p1() const { return a; }
    constexpr PointF p2() const { return b; }
    constexpr double x1() const { return a.xp; }
    constexpr double y1() const { return a.yp; }
    constexpr double x2() const { return b.xp; }
    constexpr double y2() const { return b.yp; }
    constexpr double dx() const { return b.xp - a.xp; }
    constexpr double dy() const { return b.yp - a.yp; }
    constexpr PointF pointAt(double t) const { return {a.xp + (b.xp - a.xp) * t, a.yp + (b.yp - a.yp) * t}; }
    friend constexpr bool operator==(const LineF& l, const LineF& m) { return l.a == m.a && l.b == m.b; }
};

} // namespace spacetime
