// The drawing surface: scale, pen and fill state, the drawing calls, clipping
// and zoom; and labels, on a window and on a surface.
#include "Support.h"

#include "platform/DrawingSurface.h"
#include "platform/Form.h"
#include "platform/Label.h"
#include "platform/PictureBox.h"

#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

const Color White(255, 255, 255);
const Color Red(255, 0, 0);
const Color Blue(0, 0, 255);
const Color Green(0, 160, 0);

// A small surface with the start-up scale: one unit per pixel, y upwards from
// the bottom edge.
struct Surface {
    DrawingSurface s;
    Surface(int w, int h)
        : s(w, h)
    {
        s.SetScale(0, h, w, 0);
    }
};

// Design pixels of colour c in one column.
int countInColumn(const DrawingSurface& s, int column, Color c)
{
    int n = 0;
    for (int row = 0; row < s.pixelHeight(); ++row)
        n += s.pixel(column, row) == c;
    return n;
}

// Design pixels of a colour other than c.
int countOther(const DrawingSurface& s, Color c)
{
    int n = 0;
    for (int row = 0; row < s.pixelHeight(); ++row)
        for (int column = 0; column < s.pixelWidth(); ++column)
            n += s.pixel(column, row) != c;
    return n;
}

// Whether colour c lies within one pixel of the point (user units).
bool near(const DrawingSurface& s, double x, double y, Color c)
{
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (s.colorAt(x + dx, y + dy) == c)
                return true;
    return false;
}

} // namespace

TEST(DrawingSurface, StartUpScaleHasYUpwards)
{
    Surface p(777, 380);
    EXPECT_EQ(p.s.ScaleWidth(), 777);
    EXPECT_EQ(p.s.ScaleHeight(), -380);

    // (0, 380) is the top-left pixel, (776, 1) the bottom-right one.
    p.s.FillBox(0, 380, 0, 380, Red);
    p.s.FillBox(776, 1, 776, 1, Blue);
    EXPECT_EQ(p.s.pixel(0, 0), Red);
    EXPECT_EQ(p.s.pixel(776, 379), Blue);
    EXPECT_EQ(countOther(p.s, White), 2);
}

TEST(DrawingSurface, FillBoxIncludesItsEdgesWhicheverCornerComesFirst)
{
    for (bool swapped : {false, true}) {
        SCOPED_TRACE(swapped ? "corners swapped" : "corners in order");
        Surface p(40, 30);
        if (swapped)
            p.s.FillBox(20, 12, 10, 5, Red);
        else
            p.s.FillBox(10, 5, 20, 12, Red);
        // x 10..20 are columns 10..20; y 5..12 are rows 18..25.
        int wrong = 0;
        for (int row = 0; row < 30; ++row)
            for (int column = 0; column < 40; ++column) {
                const bool inside = column >= 10 && column <= 20 && row >= 18 && row <= 25;
                wrong += (p.s.pixel(column, row) == Red) != inside;
            }
        EXPECT_EQ(wrong, 0);
        // The fill state plays no part.
        EXPECT_EQ(p.s.FillStyle(), 0);
        EXPECT_EQ(p.s.FillColor(), Color(0, 0, 0));
    }
}

TEST(DrawingSurface, ShapesFarOutsideAreClipped)
{
    // Entirely outside: nothing reaches the surface.
    struct Row {
        const char* name;
        std::function<void(DrawingSurface&)> draw;
    };
    const std::vector<Row> outside = {
        {"box far up-right", [](DrawingSurface& s) { s.FillBox(1e6, 1e6, 2e6, 2e6, Red); }},
        {"outlined box far left", [](DrawingSurface& s) { s.DrawBox(-1e9, -1e9, -1e8, 1e9, Red); }},
        {"line far below", [](DrawingSurface& s) { s.DrawLine(-1e9, -1e7, 1e9, -1e7, Red); }},
        {"circle far away", [](DrawingSurface& s) { s.DrawCircle(1e9, 1e9, 10, Red); }},
        {"huge circle around the surface", [](DrawingSurface& s) {
             s.SetFillStyle(1);
             s.DrawCircle(20, 15, 1e6, Red);
         }},
        {"ellipse far left", [](DrawingSurface& s) { s.DrawEllipse(-1e12, 15, 1e3, Red, 0.5); }},
        {"arc far above", [](DrawingSurface& s) { s.DrawArc(20, 1e10, 5, Red, 0, 3); }},
    };
    for (const Row& row : outside) {
        SCOPED_TRACE(row.name);
        Surface p(40, 30);
        row.draw(p.s);
        EXPECT_EQ(countOther(p.s, White), 0);
    }

    // Crossing the surface from far away: the visible part is where it should be.
    {
        SCOPED_TRACE("horizontal line from far left to far right");
        Surface p(40, 30);
        p.s.DrawLine(-1e9, 15, 1e9, 15, Red);
        for (int column = 0; column < 40; ++column)
            ASSERT_EQ(countInColumn(p.s, column, Red), 1) << "column " << column;
        EXPECT_EQ(p.s.colorAt(20, 15), Red);
    }
    {
        SCOPED_TRACE("box covering everything");
        Surface p(40, 30);
        p.s.FillBox(-1e9, -1e9, 1e9, 1e9, Blue);
        EXPECT_EQ(countOther(p.s, Blue), 0);
    }
    {
        SCOPED_TRACE("sloping line to a point far outside");
        // y = x / 10 from the origin: at x = 30 it is at y = 3.
        Surface p(40, 30);
        p.s.DrawLine(0, 0, 1e8, 1e7, Red);
        EXPECT_TRUE(near(p.s, 30, 3, Red));
        EXPECT_FALSE(near(p.s, 20, 20, Red));
        EXPECT_EQ(p.s.colorAt(10, 10), White);
        int drawn = 0;
        for (int column = 0; column < 40; ++column)
            drawn += countInColumn(p.s, column, Red);
        EXPECT_GE(drawn, 38);
        EXPECT_LE(drawn, 45);
    }
}

TEST(DrawingSurface, ArcFromZeroTo1Point3IsTheUpperRightPart)
{
    Surface p(60, 60);
    const double cx = 30, cy = 30, r = 20;
    p.s.DrawArc(cx, cy, r, Red, 0, 1.3);
    auto at = [&](double a, Color c) { return near(p.s, cx + r * std::cos(a), cy + r * std::sin(a), c); };

    // The rightmost point and the way up to 1.3 rad.
    for (double a : {0.0, 0.3, 0.65, 1.0, 1.25})
        EXPECT_TRUE(at(a, Red)) << "angle " << a;
    // Nothing beyond either end: not below the rightmost point, not at the top,
    // the left or the bottom.
    for (double a : {-0.25, 1.5, M_PI / 2 + 0.2, M_PI, 3 * M_PI / 2, 2 * M_PI - 0.5})
        EXPECT_FALSE(at(a, Red)) << "angle " << a;
    // Never filled, no radii.
    EXPECT_EQ(p.s.colorAt(cx, cy), White);
    EXPECT_EQ(p.s.colorAt(cx + r / 2, cy), White);
    EXPECT_EQ(p.s.colorAt(cx + r / 2, cy + r / 2), White);
}

// An arc lights every pixel its exact circle passes through (a point lying on
// the pixel whose centre is nearest, as line ends do), so a line drawn to a
// point of the circle never ends outside the arc; nothing else is lit.
struct ArcCase {
    const char* name;
    double x, y, r, a0, a1;
};

const ArcCase ArcCases[] = {
    {"whole_circle_off_the_grid", 30.4, 29.7, 10.3, 0, 2 * M_PI},
    {"nose_like_upper_right", 20.35, 12.5, 19.425, 0, 1.3},
    {"upper_left", 40.5, 12, 19.425, M_PI - 1.3, M_PI},
    {"across_angle_zero", 30, 30, 12.6, 5, 1},
};

class ArcPixels : public ::testing::TestWithParam<ArcCase> {};

TEST_P(ArcPixels, ExactlyThePixelsTheCircleCrosses)
{
    const ArcCase& c = GetParam();
    Surface p(64, 64);
    p.s.SetBackColor(White);
    p.s.DrawArc(c.x, c.y, c.r, Red, c.a0, c.a1);
    double span = c.a1 - c.a0;
    if (span < 0)
        span += 2 * M_PI;
    std::vector<std::vector<bool>> crossed(64, std::vector<bool>(64, false));
    const int steps = 20000;
    for (int i = 0; i <= steps; ++i) {
        const double a = c.a0 + span * i / steps;
        const double x = c.x + c.r * std::cos(a), y = c.y + c.r * std::sin(a);
        EXPECT_EQ(p.s.colorAt(x, y), Red) << "(" << x << ", " << y << ") at angle " << a;
        const int column = int(std::floor(x + 0.5)), row = int(std::floor(64 - y + 0.5));
        crossed[row][column] = true;
    }
    // Lit pixels that no point of the arc lies on: at most a stray one where
    // the arc runs exactly along a pixel edge.
    int stray = 0;
    for (int row = 0; row < 64; ++row)
        for (int column = 0; column < 64; ++column)
            stray += p.s.pixel(column, row) == Red && !crossed[row][column];
    EXPECT_LE(stray, 1);
}

INSTANTIATE_TEST_SUITE_P(Arcs, ArcPixels, ::testing::ValuesIn(ArcCases),
                         [](const ::testing::TestParamInfo<ArcCase>& info) { return std::string(info.param.name); });

// A circle with a centre or radius off the pixel grid is drawn where it is:
// its rim reaches the column nearest to its exact rightmost point.
TEST(DrawingSurface, CircleOffTheGridKeepsItsExactCentre)
{
    auto rightmost = [](double x, double r) {
        Surface p(40, 20);
        p.s.SetBackColor(White);
        p.s.SetFillStyle(0);
        p.s.SetFillColor(Red);
        p.s.DrawCircle(x, 10, r, Blue);
        int last = -1;
        for (int column = 0; column < 40; ++column)
            if (p.s.colorAt(column, 10) != White)
                last = column;
        return last;
    };
    EXPECT_EQ(rightmost(20, 3), 23);
    EXPECT_EQ(rightmost(20.4, 3), 23);
    EXPECT_EQ(rightmost(20.6, 3), 24);
    EXPECT_EQ(rightmost(20.6, 2.6), 23);
    EXPECT_EQ(rightmost(20.4, 3.4), 24);
}

TEST(DrawingSurface, ColourComponentsAbove255CountAs255)
{
    EXPECT_EQ(Color(300, 256, 1000), Color(255, 255, 255));
    EXPECT_EQ(Color(255, 510, 100), Color(255, 255, 100));

    Surface p(20, 20);
    p.s.FillBox(2, 2, 8, 8, Color(300, 0, 256));
    EXPECT_EQ(p.s.colorAt(5, 5), Color(255, 0, 255));
    p.s.SetBackColor(Color(260, 255, 400));
    EXPECT_EQ(p.s.BackColor(), White);
    EXPECT_EQ(countOther(p.s, White), 0);
}

TEST(DrawingSurface, FillStyleDecidesTheInteriorOfBoxCircleAndEllipse)
{
    // Each shape is drawn in red over a green patch, with a blue fill colour.
    struct Row {
        const char* name;
        std::function<void(DrawingSurface&)> draw;
        double edgeX, edgeY;     // on the outline
        double insideX, insideY; // well inside
        double outX, outY;       // just outside, still on the green patch
    };
    const std::vector<Row> rows = {
        {"box", [](DrawingSurface& s) { s.DrawBox(10, 10, 30, 24, Red); }, 10, 17, 20, 17, 8, 17},
        {"circle", [](DrawingSurface& s) { s.DrawCircle(20, 17, 8, Red); }, 28, 17, 20, 17, 20, 27},
        {"ellipse", [](DrawingSurface& s) { s.DrawEllipse(20, 17, 12, Red, 0.5); }, 32, 17, 20, 17, 20, 25},
    };
    for (const Row& row : rows) {
        for (int style : {0, 1}) {
            SCOPED_TRACE(std::string(row.name) + (style == 0 ? " solid" : " transparent"));
            Surface p(40, 34);
            p.s.FillBox(2, 2, 38, 32, Green);
            p.s.SetFillStyle(style);
            p.s.SetFillColor(Blue);
            row.draw(p.s);
            EXPECT_TRUE(near(p.s, row.edgeX, row.edgeY, Red));
            EXPECT_EQ(p.s.colorAt(row.insideX, row.insideY), style == 0 ? Blue : Green);
            EXPECT_EQ(p.s.colorAt(row.outX, row.outY), Green);
        }
    }
}

TEST(DrawingSurface, DrawWidthThickensLines)
{
    Surface p(40, 30);
    p.s.DrawLine(0, 20, 39, 20, Red);
    EXPECT_EQ(countInColumn(p.s, 20, Red), 1);

    p.s.SetDrawWidth(3);
    p.s.DrawLine(0, 8, 39, 8, Blue);
    EXPECT_GE(countInColumn(p.s, 20, Blue), 3);
    EXPECT_LE(countInColumn(p.s, 20, Blue), 4);
    // The outline of a box takes the width too.
    p.s.SetFillStyle(1);
    p.s.DrawBox(10, 12, 30, 16, Green);
    EXPECT_GE(countInColumn(p.s, 20, Green), 6); // top and bottom edges, 3 each
    EXPECT_GE(countInColumn(p.s, 20, Blue), 3);  // the line between them untouched
}

TEST(DrawingSurface, PenAndFillStateOutlastClearingAndDrawing)
{
    Surface p(40, 30);
    p.s.SetDrawWidth(3);
    p.s.SetFillStyle(1);
    p.s.SetFillColor(Blue);

    p.s.DrawCircle(20, 15, 5, Red);
    p.s.Clear();
    p.s.DrawLine(0, 0, 39, 29, Red);
    p.s.FillBox(0, 0, 3, 3, Green);
    p.s.SetBackColor(Color(255, 255, 200));
    p.s.SetScale(0, 30, 40, 0);

    EXPECT_EQ(p.s.DrawWidth(), 3);
    EXPECT_EQ(p.s.FillStyle(), 1);
    EXPECT_EQ(p.s.FillColor(), Blue);

    // And the next shape is drawn with it: a thick ring, empty inside.
    p.s.DrawCircle(20, 15, 8, Red);
    EXPECT_EQ(p.s.colorAt(20, 15), Color(255, 255, 200));
    EXPECT_GE(countInColumn(p.s, 28, Red) + countInColumn(p.s, 27, Red), 3);
    int ringRows = 0;
    for (int row = 0; row < 30; ++row)
        ringRows += p.s.pixel(20, row) == Red;
    EXPECT_GE(ringRows, 4); // top and bottom of the ring, wider than one pixel each
}

TEST(DrawingSurface, SettingBackColorErasesAtOnceAndClearUsesIt)
{
    Surface p(40, 30);
    p.s.FillBox(5, 5, 30, 20, Red);
    p.s.DrawCircle(20, 15, 6, Blue);
    ASSERT_GT(countOther(p.s, White), 0);

    p.s.SetBackColor(Green);
    EXPECT_EQ(p.s.BackColor(), Green);
    EXPECT_EQ(countOther(p.s, Green), 0);

    p.s.DrawLine(0, 10, 39, 10, Red);
    p.s.Clear();
    EXPECT_EQ(countOther(p.s, Green), 0);
}

TEST(DrawingSurface, ZoomRedrawsAndComesBackPixelForPixel)
{
    auto scene = [](DrawingSurface& s) {
        s.FillBox(3, 3, 12, 9, Green);
        s.DrawLine(0, 20, 39, 20, Red); // one unit thick
        s.SetFillColor(Blue);
        s.DrawCircle(25, 12, 6, Red);
        s.SetDrawWidth(2);
        s.DrawArc(10, 20, 7, Blue, 0, 2);
        s.SetDrawWidth(1);
    };
    Surface p(40, 30);
    scene(p.s);
    const QImage before = p.s.image().copy();
    ASSERT_EQ(before.size(), QSize(40, 30));

    p.s.setZoom(2);
    const QImage& big = p.s.image();
    ASSERT_EQ(big.size(), QSize(80, 60));
    // The line at y = 20 (row 10) now covers device rows 20 and 21.
    int lineRows = 0;
    for (int y = 0; y < 60; ++y)
        lineRows += Color::fromArgb(big.pixel(70, y)) == Red;
    EXPECT_EQ(lineRows, 2);
    EXPECT_EQ(Color::fromArgb(big.pixel(70, 20)), Red);
    EXPECT_EQ(Color::fromArgb(big.pixel(70, 21)), Red);
    // The box covers whole cells: device (6..25, 42..55).
    EXPECT_EQ(Color::fromArgb(big.pixel(6, 42)), Green);
    EXPECT_EQ(Color::fromArgb(big.pixel(25, 55)), Green);
    EXPECT_EQ(Color::fromArgb(big.pixel(5, 42)), White);
    EXPECT_EQ(Color::fromArgb(big.pixel(26, 55)), White);
    EXPECT_EQ(Color::fromArgb(big.pixel(6, 56)), White);
    // The filled circle is there at its new place.
    EXPECT_EQ(p.s.colorAt(25, 12), Blue);

    p.s.setZoom(1);
    EXPECT_EQ(p.s.image(), before);

    // Drawing while zoomed is kept too: the round trip matches a surface that
    // drew the same at zoom 1 all along.
    p.s.setZoom(2);
    p.s.FillBox(30, 25, 35, 28, Red);
    p.s.setZoom(1);
    Surface q(40, 30);
    scene(q.s);
    q.s.FillBox(30, 25, 35, 28, Red);
    EXPECT_EQ(p.s.image(), q.s.image());

    // Zooming draws the shapes again at the new size: the same picture as a
    // surface that was zoomed before anything was drawn (a scaled-up copy of
    // the small image would have blocky slopes and curves).
    Surface r(40, 30), t(40, 30);
    r.s.DrawLine(0, 0, 39, 13, Red);
    r.s.DrawCircle(25, 15, 9, Blue);
    r.s.setZoom(2);
    t.s.setZoom(2);
    t.s.DrawLine(0, 0, 39, 13, Red);
    t.s.DrawCircle(25, 15, 9, Blue);
    EXPECT_EQ(r.s.image(), t.s.image());

    // What was erased stays erased.
    p.s.setZoom(2);
    p.s.Clear();
    p.s.setZoom(1);
    EXPECT_EQ(countOther(p.s, White), 0);
}

// Deferred drawing renders, when it ends, exactly the picture that drawing
// all along gives: after frames that each start with an erase, after a run
// with no erase (shapes over the earlier picture), across a change of the
// back colour, when the image is read in between, and at a zoom.
TEST(DrawingSurface, DeferredDrawingEndsOnTheSamePicture)
{
    auto frame = [](DrawingSurface& s, int i) {
        s.Clear();
        s.FillBox(i, 3, i + 9, 9, Green);
        s.DrawLine(0, 20 - i, 39, 20, Red);
        s.SetFillColor(Blue);
        s.DrawCircle(25 - i, 12, 6, Red);
    };
    auto unerased = [](DrawingSurface& s) {
        s.DrawLine(2, 2, 30, 28, Blue);
        s.DrawBox(5, 5, 15, 15, Green);
    };
    struct Case {
        const char* name;
        double zoom;
        std::function<void(DrawingSurface&)> draw;
    };
    const Case cases[] = {
        {"frames, each erased first", 1, [&](DrawingSurface& s) { for (int i = 0; i < 5; ++i) frame(s, i); }},
        {"shapes over the last frame", 1, [&](DrawingSurface& s) { frame(s, 2); unerased(s); }},
        {"a new back colour", 1, [&](DrawingSurface& s) { frame(s, 1); s.SetBackColor(Green); unerased(s); }},
        {"at zoom 2", 2, [&](DrawingSurface& s) { for (int i = 0; i < 3; ++i) frame(s, i); unerased(s); }},
    };
    for (const Case& c : cases) {
        Surface plain(40, 30), deferred(40, 30);
        plain.s.setZoom(c.zoom);
        deferred.s.setZoom(c.zoom);
        unerased(plain.s); // something on the picture before
        unerased(deferred.s);
        c.draw(plain.s);
        deferred.s.deferDrawing(true);
        c.draw(deferred.s);
        deferred.s.deferDrawing(false);
        EXPECT_EQ(deferred.s.image(), plain.s.image()) << c.name;

        // Read while deferred: what is drawn so far, and drawing goes on deferred.
        Surface reading(40, 30);
        reading.s.setZoom(c.zoom);
        unerased(reading.s);
        reading.s.deferDrawing(true);
        frame(reading.s, 0);
        Surface once(40, 30);
        once.s.setZoom(c.zoom);
        frame(once.s, 0);
        EXPECT_EQ(reading.s.image(), once.s.image()) << c.name << ", read while deferred";
        c.draw(reading.s);
        reading.s.deferDrawing(false);
        Surface both(40, 30);
        both.s.setZoom(c.zoom);
        frame(both.s, 0);
        c.draw(both.s);
        EXPECT_EQ(reading.s.image(), both.s.image()) << c.name << ", drawn on after the read";
    }
}

// ---- Labels ----

namespace {

const DesignFont ClockFont{QStringLiteral("Arial"), 9.75, true};

} // namespace

TEST(Label, CarriageReturnStartsANewLine)
{
    Form form(QStringLiteral("labels"), 6000, 4000);
    Label label(form);
    label.SetFont(ClockFont);
    label.SetAutoSize(true);

    label.SetCaption(QStringLiteral("12,5"));
    const double oneLine = label.Height();
    const double oneWidth = label.Width();
    label.SetCaption(QStringLiteral("12,5") + QChar(13) + QStringLiteral("3,0"));
    EXPECT_EQ(label.Caption(), QStringLiteral("12,5\r3,0")); // the caption itself is kept as given
    EXPECT_EQ(label.widget()->text(), QStringLiteral("12,5\n3,0"));
    EXPECT_GE(label.Height(), 1.8 * oneLine);
    EXPECT_NEAR(label.Width(), oneWidth, 15.0); // as wide as its longest line

    // A fixed-size label breaks the line too.
    Label fixed(form);
    fixed.SetSize(3000, 1000);
    fixed.SetCaption(QStringLiteral("un") + QChar(13) + QStringLiteral("deux"));
    EXPECT_EQ(fixed.widget()->text(), QStringLiteral("un\ndeux"));
}

TEST(Label, AutoSizedLabelGrowsToTheRightAndKeepsItsPlace)
{
    Form form(QStringLiteral("labels"), 6000, 4000);
    Label label(form);
    label.SetFont(ClockFont);
    label.SetAutoSize(true);
    label.SetLeft(300);
    label.SetTop(450);

    label.SetCaption(QStringLiteral("1"));
    const double narrow = label.Width();
    label.SetCaption(QStringLiteral("12,5 s"));
    EXPECT_GT(label.Width(), narrow);
    EXPECT_DOUBLE_EQ(label.Left(), 300);
    EXPECT_DOUBLE_EQ(label.Top(), 450);
    EXPECT_EQ(label.widget()->geometry().topLeft(), QPoint(20, 30));
    EXPECT_NEAR(label.widget()->width(), label.Width() / 15, 1);

    label.SetCaption(QString());
    EXPECT_LT(label.Width(), narrow);
    EXPECT_EQ(label.widget()->geometry().topLeft(), QPoint(20, 30));
}

TEST(Label, LabelsOnASurfaceUseItsScaleAndOutlastErasing)
{
    Form form(QStringLiteral("labels"), 3000, 1500);
    PictureBox picture(form, 0, 0, 1500, 750); // 100 x 50 pixels
    DrawingSurface& s = picture.surface();
    s.SetScale(0, 50, 100, 0);
    s.SetBackColor(Color(255, 255, 200));

    Label label(picture);
    label.SetFont(ClockFont);
    label.SetAutoSize(true);
    label.SetBackColor(White);
    label.SetLeft(10);
    label.SetTop(40); // its top edge 10 pixels below the top
    label.SetCaption(QStringLiteral("0,0 s"));
    EXPECT_DOUBLE_EQ(label.Left(), 10);
    EXPECT_DOUBLE_EQ(label.Top(), 40);
    EXPECT_EQ(label.widget()->parentWidget(), picture.host());
    EXPECT_EQ(label.widget()->geometry().topLeft(), QPoint(10, 10));

    form.SetVisible(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.window()));
    const QRect place = label.widget()->geometry();

    for (int step = 0; step < 2; ++step) {
        SCOPED_TRACE(step == 0 ? "after Clear" : "after setting BackColor");
        if (step == 0) {
            s.FillBox(0, 0, 99, 49, Red);
            s.Clear();
        } else {
            s.SetBackColor(Blue);
        }
        EXPECT_TRUE(label.Visible());
        EXPECT_TRUE(label.widget()->isVisible());
        EXPECT_EQ(label.widget()->geometry(), place);
        EXPECT_EQ(label.Caption(), QStringLiteral("0,0 s"));
        // On screen: the label's white over the surface's colour.
        const QImage shown = picture.host()->grab().toImage();
        const Color ground = step == 0 ? Color(255, 255, 200) : Blue;
        EXPECT_EQ(Color::fromArgb(shown.pixel(place.left() + 1, place.top() + 1)), White);
        EXPECT_EQ(Color::fromArgb(shown.pixel(90, 45)), ground);
    }
    form.SetVisible(false);
}
