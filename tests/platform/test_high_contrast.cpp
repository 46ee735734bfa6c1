// "Contraste élevé" on the drawing surfaces and labels: a few colours, dark
// pens on light grounds at 4.5:1 at least, lines 2 pixels wide; and, off, the
// very pixels of the design.
#include "HighContrastScope.h"
#include "Support.h"

#include "platform/DrawingSurface.h"
#include "platform/Form.h"
#include "platform/Label.h"

#include <QLabel>
#include <gtest/gtest.h>

#include <string>

namespace {

// A small picture with what the lessons draw: a shaded sky, a grey ground,
// thin lines of several colours, an outlined filled circle, a box.
void drawScene(DrawingSurface& s)
{
    s.SetScale(0, 60, 120, 0);
    s.SetBackColor(Color(255, 255, 200));
    for (int i = 0; i < 20; ++i)
        s.FillBox(0, 60 - i, 120, 59 - i, Color(10 * i, 10 * i, 255));
    s.FillBox(0, 0, 120, 20, Color(120, 200, 120));
    s.DrawLine(5, 30, 115, 30, Color(100, 100, 100));
    s.DrawLine(5, 35, 115, 50, Color(255, 128, 0));
    s.DrawLine(60, 5, 60, 55, Color(200, 200, 200));
    s.SetFillStyle(0);
    s.SetFillColor(Color(255, 0, 255));
    s.DrawCircle(30, 10, 6, Color(0, 0, 0));
    s.SetFillColor(Color(230, 230, 230));
    s.DrawBox(80, 5, 100, 15, Color(0, 0, 255));
}

} // namespace

// Over the whole colour cube: a ground maps to one of the grounds, a pen to
// one of the pens, and every dark pen reads at 4.5:1 on every light ground
// (white on black the other way round).
TEST(HighContrast, EveryColourMapsToAFewThatStandApart)
{
    for (int r = 0; r <= 255; r += 15)
        for (int g = 0; g <= 255; g += 15)
            for (int b = 0; b <= 255; b += 15) {
                const Color c(r, g, b);
                EXPECT_TRUE(contrastGrounds().count(HighContrast::groundColour(c).argb() & 0xffffffu)) << hex(c);
                EXPECT_TRUE(contrastPens().count(HighContrast::penColour(c).argb() & 0xffffffu)) << hex(c);
            }
    for (unsigned ground : contrastGrounds())
        for (unsigned pen : contrastPens()) {
            const Color g = Color::fromArgb(ground), p = Color::fromArgb(pen);
            const bool lightOnDark = g == HighContrast::Black;
            if (lightOnDark != (p == HighContrast::White))
                continue; // a light pen on a light ground, a dark one on black: not a pair the mapping makes
            EXPECT_GE(HighContrast::contrast(p, g), 4.5) << hex(p) << " on " << hex(g);
        }
    // Saturated colours keep a colour of their own.
    EXPECT_EQ(HighContrast::penColour(Color(255, 0, 0)), HighContrast::Red);
    EXPECT_EQ(HighContrast::penColour(Color(30, 90, 200)), HighContrast::Blue);
    EXPECT_EQ(HighContrast::groundColour(Color(120, 160, 255)), HighContrast::Cyan);
    EXPECT_EQ(HighContrast::groundColour(Color(20, 20, 20)), HighContrast::Black);
}

// On a dark desktop every pen stands at 4.5:1 against the darkest ground
// (what white becomes) and 3:1 against what light greys become; grounds go dark.
TEST(HighContrast, DarkDesktopPensAreLightOnDarkGrounds)
{
    const QColor plot = HighContrast::darkGround(Qt::white);
    const QColor pale = HighContrast::darkGround(QColor(236, 240, 232));
    const auto colour = [](const QColor& q) { return Color(q.red(), q.green(), q.blue()); };
    EXPECT_LT(HighContrast::luminance(colour(plot)), 0.05);
    EXPECT_LT(HighContrast::luminance(colour(pale)), 0.05);
    for (int r = 0; r <= 255; r += 15)
        for (int g = 0; g <= 255; g += 15)
            for (int b = 0; b <= 255; b += 15) {
                const QColor pen = HighContrast::darkPen(QColor(r, g, b));
                EXPECT_GE(HighContrast::contrast(colour(pen), colour(plot)), 4.5) << hex(Color(r, g, b));
                EXPECT_GE(HighContrast::contrast(colour(pen), colour(pale)), 3.0) << hex(Color(r, g, b));
            }
}

TEST(HighContrast, OffMapsNothing)
{
    ASSERT_FALSE(HighContrast::on());
    const Color odd(123, 45, 67);
    EXPECT_EQ(HighContrast::pen(odd), odd);
    EXPECT_EQ(HighContrast::ground(odd), odd);
    EXPECT_EQ(HighContrast::width(1), 1);
    EXPECT_EQ(HighContrast::pen(QColor(1, 2, 3, 4)), QColor(1, 2, 3, 4));
}

// Switched on, a surface already drawn is drawn again in the few colours,
// its 1-pixel lines 2 pixels wide, every line at 3:1 at least against what is
// under it; switched off, it shows the design's pixels again, the same as a
// surface that was never switched.
TEST(HighContrast, ASurfaceFollowsTheSwitchBothWays)
{
    DrawingSurface design(120, 60), switched(120, 60);
    drawScene(design);
    drawScene(switched);
    const QImage before = switched.image().copy();
    {
        HighContrastScope on;
        const QImage shown = switched.image();
        ASSERT_NE(shown, before);
        for (const auto& [colour, count] : coloursOf(shown)) {
            EXPECT_TRUE(contrastGrounds().count(colour) || contrastPens().count(colour))
                << hex(Color::fromArgb(colour)) << " on " << count << " pixels";
        }
        const auto isGround = [](Color c) { return contrastGrounds().count(c.argb() & 0xffffffu) > 0; };
        EXPECT_GE(lowestEdgeContrast(shown, [&](Color c) { return !isGround(c); }), 3.0);
        // The grey line at y = 30 (design row 30) is two rows of black.
        int rows = 0;
        for (int y = 25; y < 35; ++y)
            rows += switched.pixel(10, y) == HighContrast::Black ? 1 : 0;
        EXPECT_EQ(rows, 2);
        // A surface made while on is drawn so from its first shape.
        DrawingSurface fresh(120, 60);
        drawScene(fresh);
        EXPECT_EQ(fresh.image(), shown);
        // At another zoom too.
        switched.setZoom(2);
        EXPECT_EQ(switched.pixel(10, 30), HighContrast::Black);
        switched.setZoom(1);
    }
    EXPECT_EQ(switched.image(), before);
    EXPECT_EQ(design.image(), before);
    // Drawn again after the switch, frame by frame, as the lessons do.
    switched.Clear();
    drawScene(switched);
    EXPECT_EQ(switched.image(), before);
}

// A label's ground follows the switch and its writing stays readable: dark
// on a light ground, white on black.
TEST(HighContrast, LabelsFollowTheSwitch)
{
    Form form(QStringLiteral("labels"), 3000, 1500);
    Label sky(form), night(form);
    sky.SetBackColor(Color(150, 150, 255));
    night.SetBackColor(Color(10, 10, 40));
    const auto ground = [](Label& l) { return l.widget()->palette().color(QPalette::Window); };
    const auto text = [](Label& l) { return l.widget()->palette().color(QPalette::WindowText); };
    EXPECT_EQ(ground(sky), QColor(150, 150, 255));
    {
        HighContrastScope on;
        EXPECT_EQ(ground(sky), QColor(0, 255, 255));
        EXPECT_EQ(text(sky), QColor(Qt::black));
        EXPECT_EQ(ground(night), QColor(Qt::black));
        EXPECT_EQ(text(night), QColor(Qt::white));
        EXPECT_EQ(sky.BackColor(), Color(150, 150, 255)); // the design's colour is kept
    }
    EXPECT_EQ(ground(sky), QColor(150, 150, 255));
    EXPECT_EQ(text(night), QColor(Qt::black));
}
