// A picture erased and drawn again every frame is brought up to date only
// where its shapes changed. Every frame must still be exactly the picture a
// fresh surface draws from the same shapes, at every zoom, and the areas
// reported to the screen must hold every pixel that changed.
#include "Support.h"

#include "platform/DamageArea.h"
#include "platform/DrawingSurface.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int W = 160, H = 90;

// One frame: draws frame i onto the surface (after whatever erase it does).
using Frame = std::function<void(DrawingSurface&, int)>;

void bands(DrawingSurface& s)
{
    for (int i = 0; i < 40; ++i)
        s.FillBox(0, 30 + i, W, 31 + i, Color(255 - 3 * i, 255 - 3 * i, 255));
}

// Something moving over a fixed background, as the lessons draw.
void movingTrain(DrawingSurface& s, int i)
{
    s.Clear();
    bands(s);
    s.SetDrawWidth(1);
    for (int k = 0; k < 12; ++k)
        s.DrawLine(-40 + 3 * i, 20 + 0.3 * k, 10 + 3 * i, 20.2 + 0.3 * k, Color(255, 150 + 8 * k, 150));
    s.SetFillStyle(0);
    s.SetFillColor(Color(255, 0, 255));
    s.DrawCircle(20, 70, 9, Color(0, 0, 0));
    s.DrawLine(20, 70, 20 + 9 * std::cos(0.2 * i), 70 + 9 * std::sin(0.2 * i), Color(0, 0, 0));
    s.DrawLine(0, 18, W, 18, Color(0, 0, 0));
}

struct Case {
    const char* name;
    int frames;
    Frame draw;
    int eraseEvery = 1; // frames between erases
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

const Case Cases[] = {
    {"MovingOverBands", 40, movingTrain},
    // A thin tall line moving beside the rest: its own damage rectangle.
    {"TallLineMoving", 30,
     [](DrawingSurface& s, int i) {
         s.Clear();
         bands(s);
         s.DrawLine(10 + 4 * i, 0, 10 + 4 * i, H, Color(200, 200, 200));
         s.DrawBox(100 - i, 10, 130 - i, 25, Color(0, 0, 0));
     }},
    // Shapes that come and go, so the lists differ in length.
    {"ShapesComeAndGo", 20,
     [](DrawingSurface& s, int i) {
         s.Clear();
         for (int k = 0; k < i % 7; ++k)
             s.FillBox(5 + 20 * k, 5, 15 + 20 * k, 15 + i, Color(0, 100 + 20 * k, 0));
         if (i % 3 == 0)
             s.DrawEllipse(80, 50, 20, Color(0, 0, 255), 0.5);
     }},
    // The background colour changes between frames; two erases in one frame.
    {"BackColourChanges", 12,
     [](DrawingSurface& s, int i) {
         s.Clear();
         s.SetBackColor(i % 4 < 2 ? Color(255, 255, 200) : Color(200, 255, 255));
         s.DrawLine(0, 0, W, H, Color(255, 0, 0));
         s.DrawArc(80, 45, 30, Color(0, 0, 0), 0.1 * i, 3.0);
     }},
    // Still lines and outlines crossing the picture, cut by the areas a box
    // moving under them leaves and takes: every steep and flat line, and each
    // side of the outline, must come back exactly up to the areas' edges.
    {"StillLinesCutByAMovingBox", 24,
     [](DrawingSurface& s, int i) {
         s.Clear();
         s.FillBox(4 + 6 * i, 28, 19 + 6 * i, 47, Color(255, 60, 60));
         s.SetDrawWidth(1);
         for (int k = 0; k < 8; ++k) {
             s.DrawLine(2 + 9 * k, 1, W - 3 - 7 * k, H - 2, Color(0, 30 * k, 120));
             s.DrawLine(W - 2, 3 + 10 * k, 1, H - 5 - 9 * k, Color(120, 30 * k, 0));
         }
         s.SetFillStyle(1);
         s.DrawBox(30.4, 20.6, 121.2, 70.3, Color(0, 0, 0));
         s.DrawBox(50, 36, 52, 38, Color(0, 120, 0));
     }},
    // Drawn on without an erase for a while, then erased.
    {"DrawnOnWithoutErase", 16,
     [](DrawingSurface& s, int i) {
         if (i % 5 == 0)
             s.Clear();
         s.SetDrawWidth(1 + i % 3);
         s.DrawLine(5 * i, 0, 5 * i + 30, 60, Color(10 * i, 0, 0));
     },
     5},
};

// The frame drawn on a new surface at another zoom, then zoomed: the zoom
// draws every shape since the erase afresh, with no comparison.
QImage fresh(const Case& c, int frame, double zoom)
{
    DrawingSurface s(W, H);
    s.setZoom(zoom == 1.0 ? 2.0 : 1.0);
    s.SetScale(0, H, W, 0);
    s.SetBackColor(Color(255, 255, 200));
    for (int i = frame - frame % c.eraseEvery; i <= frame; ++i)
        c.draw(s, i);
    s.setZoom(zoom);
    return s.image().copy();
}

class SurfaceRedraw : public ::testing::TestWithParam<std::tuple<Case, double>> {};

} // namespace

TEST_P(SurfaceRedraw, EveryFrameIsThePictureDrawnAfresh)
{
    const auto& [c, zoom] = GetParam();
    DrawingSurface s(W, H);
    s.setZoom(zoom);
    s.SetScale(0, H, W, 0);
    s.SetBackColor(Color(255, 255, 200));
    QImage shown = s.image().copy(); // what the screen holds
    s.takeChanges();
    for (int i = 0; i < c.frames; ++i) {
        c.draw(s, i);
        const QImage now = s.image().copy();
        ASSERT_TRUE(now == fresh(c, i, zoom)) << c.name << ", frame " << i << ", zoom " << zoom;
        // Copying only the reported areas to the screen gives the whole picture.
        for (const QRect& r : s.takeChanges())
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    shown.setPixel(x, y, now.pixel(x, y));
        ASSERT_TRUE(shown == now) << c.name << ", frame " << i << ": a changed pixel lies outside the reported areas";
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, SurfaceRedraw, ::testing::Combine(::testing::ValuesIn(Cases), ::testing::Values(1.0, 2.0, 1.919, 4.0)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_Zoom"
                                 + std::to_string(int(std::get<1>(info.param) * 1000));
                         });

// A frame the same as the one before changes nothing on screen; one with a
// moved shape reports only the neighbourhood of that shape.
TEST(SurfaceRedraw, ReportsOnlyWhatChanged)
{
    DrawingSurface s(W, H);
    s.SetScale(0, H, W, 0);
    auto frame = [&](int x) {
        s.Clear();
        bands(s);
        s.FillBox(x, 5, x + 4, 9, Color(0, 0, 0));
    };
    frame(10);
    s.takeChanges();
    frame(10);
    EXPECT_TRUE(s.takeChanges().empty()) << "the same frame again";
    frame(12);
    const std::vector<QRect> changed = s.takeChanges();
    ASSERT_FALSE(changed.empty());
    QRect all;
    for (const QRect& r : changed)
        all |= r;
    EXPECT_TRUE(all.contains(QRect(QPoint(10, H - 10), QPoint(16, H - 5)))) << "old and new place of the box";
    EXPECT_LT(all.width() * all.height(), W * H / 10) << "far less than the whole picture";
}

// Damage areas: shapes that overlap become one rectangle, a thin line far
// from them stays apart, and there are never more than MaxRects.
TEST(DamageArea, MergesNeighboursKeepsDistantOnesAndStaysShort)
{
    DamageArea a;
    a.add(QRect(100, 100, 50, 20));
    a.add(QRect(120, 105, 50, 20));
    ASSERT_EQ(a.rects().size(), 1u);
    EXPECT_EQ(a.rects()[0], QRect(QPoint(100, 100), QPoint(169, 124)));
    a.add(QRect(110, 110, 5, 5)); // inside
    EXPECT_EQ(a.rects().size(), 1u);
    a.add(QRect(400, 0, 3, 700)); // a tall line beside them
    EXPECT_EQ(a.rects().size(), 2u);
    for (int i = 0; i < 40; ++i)
        a.add(QRect(1000 + 200 * i, 50 * i, 10, 10));
    EXPECT_LE(a.rects().size(), std::size_t(DamageArea::MaxRects));
    // Whatever was merged, every rectangle added is still covered.
    auto covered = [&](const QRect& r) {
        for (const QRect& have : a.rects())
            if (have.contains(r))
                return true;
        return false;
    };
    EXPECT_TRUE(covered(QRect(400, 0, 3, 700)));
    for (int i = 0; i < 40; ++i)
        EXPECT_TRUE(covered(QRect(1000 + 200 * i, 50 * i, 10, 10))) << i;
}

// A picture drawn on frame after frame without an erase (as a lesson that
// never clears would) keeps its shapes only up to a bound: its memory stays
// flat however long it runs, and the image alone holds the picture beyond.
TEST(SurfaceShapes, APictureNeverErasedHoldsBoundedMemory)
{
    StartUpSurface s(200, 100);
    constexpr std::size_t Bound = 2u << 20; // bytes
    const Color ink(0, 0, 160);
    for (int frame = 0; frame < 60; ++frame) {
        for (int k = 0; k < 1000; ++k)
            s.DrawLine(k % 200, 10, k % 200, 20 + frame % 50, ink);
        ASSERT_LT(s.shapeBytes(), Bound) << "after frame " << frame;
    }
    QImage svgLike(200, 100, QImage::Format_RGB32);
    QPainter painter(&svgLike);
    EXPECT_FALSE(s.paintShapes(painter)) << "the shapes are no longer all kept";
    painter.end();
    EXPECT_EQ(s.pixel(50, 85), ink);
    s.setZoom(2.0); // the image scaled: the picture is still there
    EXPECT_EQ(s.pixel(50, 85), ink);

    // An erase starts a new list.
    s.Clear();
    s.DrawLine(0, 0, 199, 99, ink);
    EXPECT_EQ(s.pixel(50, 85), StartUpSurface::Background);
    EXPECT_LT(s.shapeBytes(), std::size_t(64) << 10);
    painter.begin(&svgLike);
    EXPECT_TRUE(s.paintShapes(painter));
}
