// Rockets: the shaded body, the fins, the pen state and the three case texts.
#include "scene/Rockets.h"

#include "Support.h"
#include "platform/Container.h"
#include "platform/DrawingSurface.h"
#include "platform/Label.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

const Color Back(255, 255, 150);
const Color FinGrey(100, 100, 100);

Color grey(int g)
{
    return Color(g, g, g);
}

// A cleared picture pixelWidth wide with the start-up scale, in the pale
// yellow the rockets fly over once an interior view has been drawn.
struct RocketPicture {
    explicit RocketPicture(int pixelWidth = 777) : surface(pixelWidth, 380) { surface.SetBackColor(Back); }
    StartUpSurface surface;
};

// One body line of the rocket at xG = 380.4, yG = 200 pointing right: row y,
// the last column it reaches and its grey level. All lines start at x = 361.
struct BodyLine {
    int index;
    int y;
    int end;
    Color colour;
};

const BodyLine RightBodyLines[] = {
    {0, 209, 399, grey(0)},   {1, 208, 402, grey(28)},  {5, 204, 414, grey(140)},
    {9, 200, 426, grey(252)}, {10, 199, 429, grey(255)}, {11, 198, 426, grey(252)},
    {14, 195, 417, grey(168)}, {18, 191, 405, grey(56)},
};

TEST(RocketTest, PointingRightBodyLines)
{
    RocketPicture picture;
    DrawingSurface& pic = picture.surface;
    Rockets().Rocket(pic, 380.4f, 200, true);
    for (const BodyLine& line : RightBodyLines) {
        SCOPED_TRACE(::testing::Message() << "line " << line.index << " at y = " << line.y);
        EXPECT_EQ(pic.colorAt(375, line.y), line.colour);      // clear of the fins
        EXPECT_EQ(pic.colorAt(line.end, line.y), line.colour); // its last pixel
        EXPECT_EQ(pic.colorAt(line.end + 2, line.y), Back);
    }
    // Between the fins the body starts at x = 361.
    EXPECT_EQ(pic.colorAt(362, 205), grey(112));
    EXPECT_EQ(pic.colorAt(359, 205), Back);
    // Nineteen lines one unit apart: nothing above y = 209 or below y = 191 over the body.
    EXPECT_EQ(pic.colorAt(390, 211), Back);
    EXPECT_EQ(pic.colorAt(390, 189), Back);
}

struct FinCase {
    const char* name;
    bool left;
    double inside;    // a point well inside every fin
    double behind;    // past the fins' rear ends
    double nearFront; // just short of the fins' front ends
    double front;     // past the fins' front ends
    double between;   // under the body's rear edge, between two fins
};

// xG = 380.4: fins from 348.4 to 373.4 pointing right, from 412.4 to 387.4 pointing left.
const FinCase FinCases[] = {
    {"pointing_right", true, 349, 345, 371, 376, 355},
    {"pointing_left", false, 411, 415, 389, 384, 406},
};

class RocketFinTest : public ::testing::TestWithParam<FinCase> {};

TEST_P(RocketFinTest, ThreeWideFinsAlongTopMiddleAndBottom)
{
    const FinCase& c = GetParam();
    RocketPicture picture;
    DrawingSurface& pic = picture.surface;
    Rockets().Rocket(pic, 380.4f, 200, c.left);
    for (double y : {209.0, 200.0, 191.0}) {
        EXPECT_EQ(pic.colorAt(c.inside, y), FinGrey) << "fin at y = " << y;
        EXPECT_EQ(pic.colorAt(c.inside, y + 1), FinGrey) << "3 wide, at y = " << y + 1;
        EXPECT_EQ(pic.colorAt(c.inside, y - 1), FinGrey) << "3 wide, at y = " << y - 1;
        EXPECT_EQ(pic.colorAt(c.behind, y), Back) << "behind the fin at y = " << y;
    }
    // Above and below the body the fins' front ends show.
    for (double y : {210.0, 190.0}) {
        EXPECT_EQ(pic.colorAt(c.nearFront, y), FinGrey) << "front of the fin at y = " << y;
        EXPECT_EQ(pic.colorAt(c.front, y), Back) << "past the fin at y = " << y;
    }
    EXPECT_EQ(pic.colorAt(c.between, 205), Back);
    EXPECT_EQ(pic.colorAt(c.between, 195), Back);
}

INSTANTIATE_TEST_SUITE_P(Directions, RocketFinTest, ::testing::ValuesIn(FinCases),
                         [](const ::testing::TestParamInfo<FinCase>& info) { return std::string(info.param.name); });

TEST(RocketTest, PointingLeftIsTheMirrorImage)
{
    RocketPicture picture;
    DrawingSurface& pic = picture.surface;
    Rockets().Rocket(pic, 380.4f, 200, false);
    // Lines start at x = 399 (380.4 + 19, rounded) and grow leftwards; the tip is line 10 at x = 331.
    EXPECT_EQ(pic.colorAt(385, 209), grey(0));
    EXPECT_EQ(pic.colorAt(361, 209), grey(0));
    EXPECT_EQ(pic.colorAt(359, 209), Back);
    EXPECT_EQ(pic.colorAt(331, 199), grey(255));
    EXPECT_EQ(pic.colorAt(329, 199), Back);
    EXPECT_EQ(pic.colorAt(385, 191), grey(56));
    EXPECT_EQ(pic.colorAt(398, 205), grey(112));
    EXPECT_EQ(pic.colorAt(401, 205), Back);
}

TEST(RocketTest, RoundsTheRearHalfToEven)
{
    // xG = 380.5: the rear at 361.5 rounds to 362 and the first line's end 399.5 to 400.
    RocketPicture picture;
    DrawingSurface& pic = picture.surface;
    Rockets().Rocket(pic, 380.5f, 200, true);
    EXPECT_EQ(pic.colorAt(362, 205), grey(112));
    EXPECT_EQ(pic.colorAt(361, 205), Back);
    EXPECT_EQ(pic.colorAt(400, 209), grey(0));
    EXPECT_EQ(pic.colorAt(401, 209), Back);
    // xG = 381.5: 362.5 rounds to 362 as well.
    RocketPicture other;
    Rockets().Rocket(other.surface, 381.5f, 200, true);
    EXPECT_EQ(other.surface.colorAt(362, 205), grey(112));
    EXPECT_EQ(other.surface.colorAt(361, 205), Back);
}

struct NarrowCase {
    const char* name;
    int pixelWidth;
    int half;        // h \ 2
    int bodyLength;  // w
    bool flat;       // line spacing 0
};

const NarrowCase NarrowCases[] = {
    {"width_700_flat", 700, 8, 35, true},
    {"width_719_flat", 719, 8, 35, true},
    {"width_720_spread", 720, 9, 36, false},
};

class RocketWidthTest : public ::testing::TestWithParam<NarrowCase> {};

TEST_P(RocketWidthTest, SpacingFollowsTheSurfaceWidth)
{
    const NarrowCase& c = GetParam();
    RocketPicture picture(c.pixelWidth);
    DrawingSurface& pic = picture.surface;
    const float xG = 300, yG = 200;
    Rockets().Rocket(pic, xG, yG, true);
    const double x = xG + 5; // on the body, clear of the fins
    if (c.flat) {
        // All nineteen lines on one row with the same ends; the last one drawn is grey 56.
        EXPECT_EQ(pic.colorAt(x, yG + c.half), grey(56));
        EXPECT_EQ(pic.colorAt(xG + c.bodyLength / 2, yG + c.half), grey(56));
        EXPECT_EQ(pic.colorAt(xG + c.bodyLength / 2 + 2, yG + c.half), Back);
        EXPECT_EQ(pic.colorAt(x, yG + c.half + 1), Back);
        EXPECT_EQ(pic.colorAt(x, yG + c.half - 1), Back);
        EXPECT_EQ(pic.colorAt(x, yG), Back);
    } else {
        EXPECT_EQ(pic.colorAt(x, yG + c.half), grey(0));
        EXPECT_EQ(pic.colorAt(x, yG - 1), grey(255));
        EXPECT_EQ(pic.colorAt(x, yG - c.half), grey(56));
    }
}

INSTANTIATE_TEST_SUITE_P(Surfaces, RocketWidthTest, ::testing::ValuesIn(NarrowCases),
                         [](const ::testing::TestParamInfo<NarrowCase>& info) { return std::string(info.param.name); });

class RocketPenTest : public ::testing::TestWithParam<int> {};

TEST_P(RocketPenTest, LeavesWidthOneAndTheFillUntouched)
{
    RocketPicture picture;
    DrawingSurface& pic = picture.surface;
    pic.SetDrawWidth(GetParam());
    pic.SetFillStyle(1);
    pic.SetFillColor(Color(1, 2, 3));
    Rockets().Rocket(pic, 380.4f, 200, true);
    EXPECT_EQ(pic.DrawWidth(), 1);
    EXPECT_EQ(pic.FillStyle(), 1);
    EXPECT_EQ(pic.FillColor(), Color(1, 2, 3));
}

INSTANTIATE_TEST_SUITE_P(StartWidths, RocketPenTest, ::testing::Values(1, 3, 7));

// --- Comments ---

// A plain widget to put the label on, laid out in twips.
class LabelHost : public TwipsContainer {
public:
    QWidget* host() const override { return const_cast<QWidget*>(&m_widget); }

private:
    QWidget m_widget;
};

struct TextCase {
    num::Int16 index;
    int length;
    const char* firstLine;
    const char* end;
};

const TextCase TextCases[] = {
    {0, 121, "Cas non relativiste:", "simultanément dans les deux vaisseaux."},
    {1, 136, "Cas relativiste: référentiel lié aux vaisseaux.", "Les signaux arrivent simultanément."},
    {2, 308, "Cas relativiste: référentiel labo.",
     "du signal. Conséquence: les deux événements ne sont pas simultanés dans le référentiel du labo."},
};

class RocketCommentsTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(RocketCommentsTest, WritesTheCaseTextAndShowsTheLabel)
{
    LabelHost host;
    Label label(host);
    label.SetCaption(QStringLiteral("avant"));
    label.SetVisible(false);
    Rockets().Comments(label, GetParam().index);

    const QString text = label.Caption();
    EXPECT_TRUE(label.Visible());
    EXPECT_EQ(text.size(), GetParam().length);
    // One line break, a lone carriage return, after the first line.
    EXPECT_EQ(text.count(QLatin1Char('\r')), 1);
    EXPECT_EQ(text.count(QLatin1Char('\n')), 0);
    EXPECT_EQ(text.section(QLatin1Char('\r'), 0, 0), QString::fromUtf8(GetParam().firstLine));
    EXPECT_TRUE(text.endsWith(QString::fromUtf8(GetParam().end))) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, RocketCommentsTest, ::testing::ValuesIn(TextCases));

TEST(RocketComments, PiecesJoinWithTheirTrailingSpaces)
{
    LabelHost host;
    Label label(host);
    const Rockets rockets;
    rockets.Comments(label, 0);
    EXPECT_TRUE(label.Caption().contains(QStringLiteral("arrivent simultanément dans")));
    EXPECT_TRUE(label.Caption().contains(QStringLiteral("Les vitessent s'ajoutent algébriquement. Les")));
    rockets.Comments(label, 1);
    EXPECT_TRUE(label.Caption().contains(QStringLiteral("référentiel. Les signaux")));
    rockets.Comments(label, 2);
    EXPECT_TRUE(label.Caption().contains(
        QStringLiteral("\rLa vitesse des signaux lumineux ne s'ajoute pas à la vitesse du vaisseau central "
                       "(deuxième postulat). Ainsi, le premier astronaute fuit le signal tandis que l'autre se "
                       "rapproche du signal.")));
}

TEST(RocketComments, OtherIndexKeepsTheCaptionButShowsTheLabel)
{
    LabelHost host;
    Label label(host);
    for (num::Int16 index : {num::Int16(3), num::Int16(-1), num::Int16(100)}) {
        label.SetCaption(QStringLiteral("inchangé\rdeux"));
        label.SetVisible(false);
        Rockets().Comments(label, index);
        EXPECT_EQ(label.Caption(), QStringLiteral("inchangé\rdeux")) << "Index " << index;
        EXPECT_TRUE(label.Visible()) << "Index " << index;
    }
}

} // namespace
