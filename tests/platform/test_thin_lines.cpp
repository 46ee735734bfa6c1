// The drawing surface writes one-pixel lines and solid boxes into its image
// itself instead of asking QPainter for each (wider lines, at a zoom of 1.5 and
// up, are QPainter's pixels copied from a stamp it drew once for that shape).
// What it draws must be exactly what QPainter draws for the same shapes:
// thousands of random lines (every direction, short, long, zero-length,
// partly or wholly outside the picture), outlined and solid boxes, mixed with filled circles that QPainter still draws, compared
// with a plain QPainter picture of the same shapes.
#include "Support.h"

#include "platform/DrawingSurface.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>

namespace {

constexpr int W = 97, H = 71;

int device(double v) { return static_cast<int>(std::floor(v + 0.5)); }

struct Picture {
    DrawingSurface surface{W, H};
    QImage reference{W, H, QImage::Format_RGB32};
    QPainter painter;
    double zoom;

    explicit Picture(double z)
        : zoom(z)
    {
        surface.setZoom(z);
        surface.SetScale(0, 0, W, H); // one unit to a design pixel, y down
        surface.SetBackColor(Color(255, 255, 255));
        reference = QImage(surface.image().size(), QImage::Format_RGB32);
        reference.fill(Qt::white);
        painter.begin(&reference);
        painter.setRenderHint(QPainter::Antialiasing, false);
    }

    // A design coordinate to the device pixel the surface uses at its zoom.
    int at(double v) const { return device(v * zoom + (zoom - 1) / 2); }

    // The pen of DrawWidth 1 at this zoom.
    QPen pen(Color c) const
    {
        const int w = std::max(1, device(zoom));
        QPen p(QColor::fromRgb(c.argb()), w);
        p.setCapStyle(w == 1 ? Qt::SquareCap : Qt::RoundCap);
        p.setJoinStyle(w == 1 ? Qt::MiterJoin : Qt::RoundJoin);
        return p;
    }

    void line(double x1, double y1, double x2, double y2, Color c)
    {
        surface.DrawLine(x1, y1, x2, y2, c);
        painter.setPen(pen(c));
        painter.drawLine(QPoint(at(x1), at(y1)), QPoint(at(x2), at(y2)));
    }

    void box(double x1, double y1, double x2, double y2, Color c)
    {
        surface.FillBox(x1, y1, x2, y2, c);
        const int cell = std::max(1, device(zoom));
        const int left = device(std::min(x1, x2) * zoom), right = device(std::max(x1, x2) * zoom) + cell - 1;
        const int top = device(std::min(y1, y2) * zoom), bottom = device(std::max(y1, y2) * zoom) + cell - 1;
        painter.fillRect(QRect(QPoint(left, top), QPoint(right, bottom)), QColor::fromRgb(c.argb()));
    }

    // An outline only, of the pen's width at this zoom.
    void frame(double x1, double y1, double x2, double y2, Color c)
    {
        surface.SetFillStyle(1);
        surface.DrawBox(x1, y1, x2, y2, c);
        painter.setPen(pen(c));
        painter.setBrush(Qt::NoBrush);
        const QPoint a(at(std::min(x1, x2)), at(std::min(y1, y2))), b(at(std::max(x1, x2)), at(std::max(y1, y2)));
        painter.drawRect(QRect(a, QSize(b.x() - a.x(), b.y() - a.y())));
    }

    // A filled circle, still drawn by QPainter inside the surface.
    void disc(int x, int y, int r, Color rim, Color fill)
    {
        surface.SetFillStyle(0);
        surface.SetFillColor(fill);
        surface.DrawCircle(x, y, r, rim);
        painter.setPen(pen(rim));
        painter.setBrush(QColor::fromRgb(fill.argb()));
        const int cx = at(x), cy = at(y), rr = device(r * zoom);
        painter.drawEllipse(QRect(cx - rr, cy - rr, 2 * rr, 2 * rr));
    }

    // Pixels that differ, and the first of them.
    int differences(std::string& first)
    {
        painter.end();
        const QImage& img = surface.image();
        int count = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if ((img.pixel(x, y) & 0xffffff) != (reference.pixel(x, y) & 0xffffff) && count++ == 0) {
                    std::ostringstream os;
                    os << "(" << x << ", " << y << "): surface " << Color::fromArgb(img.pixel(x, y)) << ", QPainter "
                       << Color::fromArgb(reference.pixel(x, y));
                    first = os.str();
                }
        return count;
    }
};

class ThinLines : public ::testing::TestWithParam<double> {};

} // namespace

TEST_P(ThinLines, RandomShapesMatchQPainterPixelForPixel)
{
    const double zoom = GetParam();
    std::mt19937 rng(7321);
    std::uniform_real_distribution<double> xs(-8, W + 8), ys(-8, H + 8), inX(0, W - 1), inY(0, H - 1);
    std::uniform_int_distribution<int> channel(0, 255), kind(0, 9), shortLen(-4, 4);
    auto colour = [&] { return Color(channel(rng), channel(rng), channel(rng)); };

    for (int round = 0; round < 60; ++round) {
        Picture pic(zoom);
        for (int i = 0; i < 80; ++i) {
            const int k = kind(rng);
            if (k <= 2) { // anywhere, crossing the edges too
                pic.line(xs(rng), ys(rng), xs(rng), ys(rng), colour());
            } else if (k == 3) { // a row or a column, inside or running off the picture
                const bool off = i % 4 >= 2;
                const double x = inX(rng), y = inY(rng), x2 = off ? xs(rng) : inX(rng), y2 = off ? ys(rng) : inY(rng);
                if (i % 2)
                    pic.line(x, y, x2, y, colour());
                else
                    pic.line(x, y, x, y2, colour());
            } else if (k == 4) { // short, zero length included
                const double x = inX(rng), y = inY(rng);
                pic.line(x, y, x + shortLen(rng), y + shortLen(rng), colour());
            } else if (k == 5) { // whole pixels, exact diagonals
                const int x = int(inX(rng)), y = int(inY(rng)), d = shortLen(rng) * 5;
                pic.line(x, y, x + d, y + (i % 3 == 0 ? d : -d), colour());
            } else if (k == 6) { // nearly flat, as a car's shading lines are
                const double x = inX(rng), y = inY(rng);
                pic.line(x, y, x + 40 + inX(rng) / 2, y + shortLen(rng) * 0.3, colour());
            } else if (k == 7) {
                pic.frame(xs(rng), ys(rng), xs(rng), ys(rng), colour());
            } else if (k == 8) {
                pic.box(xs(rng), ys(rng), xs(rng), ys(rng), colour());
            } else {
                pic.disc(int(inX(rng)), int(inY(rng)), 2 + i % 9, colour(), colour());
            }
        }
        std::string first;
        const int count = pic.differences(first);
        ASSERT_EQ(count, 0) << "round " << round << " at zoom " << zoom << ", first at " << first;
    }
}

INSTANTIATE_TEST_SUITE_P(Zooms, ThinLines, ::testing::Values(1.0, 0.5, 2.0, 3.0, 4.0),
                         [](const ::testing::TestParamInfo<double>& info) {
                             return "Zoom" + std::to_string(int(info.param * 100));
                         });
