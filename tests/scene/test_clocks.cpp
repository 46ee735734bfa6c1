// Clocks and observers: guide line, face, hand, stick figure and the pen state left behind.
#include "scene/Clocks.h"

#include "Support.h"
#include "platform/DrawingSurface.h"
#include "platform/Numbers.h"

#include <gtest/gtest.h>

namespace {

const Color Back(255, 255, 200);
const Color Black(0, 0, 0);
const Color Magenta(255, 0, 255);
const Color GuideGrey(200, 200, 200);
const Color FigureGrey(100, 100, 100);

// A plain picture with the start-up scale, pixelHeight units high.
struct Picture {
    explicit Picture(int pixelHeight = 380) : surface(777, pixelHeight) {}
    StartUpSurface surface;
};

class ClockTest : public ::testing::Test {
protected:
    DrawingSurface& pic() { return picture.surface; }
    Picture picture;
    Clocks clocks;
};

TEST_F(ClockTest, GuideLineRunsOverTheWholeHeight)
{
    pic().SetDrawWidth(5); // the clock sets its own pen width
    clocks.Clock(pic(), 60, 200, num::degreesToRadians(90), num::FlagFalse);
    for (double y : {1.0, 50.0, 170.0, 230.0, 379.0, 380.0})
        EXPECT_EQ(pic().colorAt(60, y), GuideGrey) << "y = " << y;
    // One pixel wide.
    EXPECT_EQ(pic().colorAt(59, 100), Back);
    EXPECT_EQ(pic().colorAt(61, 100), Back);
}

TEST_F(ClockTest, FaceOfRadius19FilledOrOpen)
{
    clocks.Clock(pic(), 60, 20, num::degreesToRadians(90), num::FlagFalse);
    clocks.Clock(pic(), 200, 20, num::degreesToRadians(90), num::FlagTrue);

    for (int X : {60, 200}) {
        // The black rim at 19 units left of the centre and 19 below it; nothing beyond.
        EXPECT_EQ(pic().colorAt(X - 19, 20), Black) << "X = " << X;
        EXPECT_EQ(pic().colorAt(X, 1), Black) << "X = " << X;
        EXPECT_EQ(pic().colorAt(X - 21, 20), Back) << "X = " << X;
        EXPECT_EQ(pic().colorAt(X + 21, 20), Back) << "X = " << X;
    }
    // False: a magenta disc that covers the guide line. True: the picture shows through.
    EXPECT_EQ(pic().colorAt(60 - 10, 20 - 5), Magenta);
    EXPECT_EQ(pic().colorAt(60, 20 - 10), Magenta);
    EXPECT_EQ(pic().colorAt(200 - 10, 20 - 5), Back);
    EXPECT_EQ(pic().colorAt(200, 20 - 10), GuideGrey);
}

TEST(ClockRadius, FollowsThePictureHeight)
{
    Picture tall(600); // 9000 twips high: radius 30
    Clocks().Clock(tall.surface, 100, 100, num::degreesToRadians(90), num::FlagFalse);
    EXPECT_EQ(tall.surface.colorAt(100 - 30, 100), Black);
    EXPECT_EQ(tall.surface.colorAt(100 - 25, 100), Magenta);
    EXPECT_EQ(tall.surface.colorAt(100 - 32, 100), Back);
}

struct HandCase {
    const char* name;
    float degrees;
    int dx, dy; // unit direction of the hand on screen
};

const HandCase HandCases[] = {
    {"up_90", 90, 0, 1},
    {"right_0", 0, 1, 0},
    {"down_minus90", -90, 0, -1},
    {"left_180", 180, -1, 0},
    {"down_minus450_not_reduced", -450, 0, -1},
};

class HandTest : public ClockTest, public ::testing::WithParamInterface<HandCase> {};

TEST_P(HandTest, PointsFromTheCentreToTheRim)
{
    const HandCase& c = GetParam();
    const int X = 300, Y = 200;
    clocks.Clock(pic(), X, Y, num::degreesToRadians(c.degrees), num::FlagFalse);

    // Black along the hand up to its tip on the rim, magenta face on the far side.
    for (int d : {2, 10, 17, 18})
        EXPECT_EQ(pic().colorAt(X + d * c.dx, Y + d * c.dy), Black) << "distance " << d;
    EXPECT_EQ(pic().colorAt(X - 10 * c.dx, Y - 10 * c.dy), Magenta);
    // The hand stops at the rim: just past it lies the guide line (vertical hands) or the background.
    const Color beyond = c.dx == 0 ? GuideGrey : Back;
    EXPECT_EQ(pic().colorAt(X + 21 * c.dx, Y + 21 * c.dy), beyond);
    // Not rotated by a quarter turn.
    EXPECT_EQ(pic().colorAt(X + 10 * c.dy, Y + 10 * c.dx), Magenta);
}

INSTANTIATE_TEST_SUITE_P(Angles, HandTest, ::testing::ValuesIn(HandCases),
                         [](const ::testing::TestParamInfo<HandCase>& info) { return std::string(info.param.name); });

TEST_F(ClockTest, DiagonalHandTip)
{
    // 45 degrees: tip at (X + 13.43, Y + 13.43).
    clocks.Clock(pic(), 300, 200, num::degreesToRadians(45), num::FlagFalse);
    EXPECT_EQ(pic().colorAt(307, 207), Black);
    EXPECT_EQ(pic().colorAt(313, 213), Black);
    EXPECT_EQ(pic().colorAt(307, 193), Magenta);
}

struct PenCase {
    const char* name;
    num::Flag flag;
    int fillStyle;
};

const PenCase PenCases[] = {
    {"false_solid", num::FlagFalse, 0},
    {"true_transparent", num::FlagTrue, 1},
    {"one_transparent", 1, 1},
};

class ClockPenTest : public ClockTest, public ::testing::WithParamInterface<PenCase> {};

TEST_P(ClockPenTest, LeavesWidthOneMagentaAndTheFaceFillStyle)
{
    pic().SetDrawWidth(4);
    pic().SetFillStyle(GetParam().fillStyle == 0 ? 1 : 0);
    pic().SetFillColor(Color(1, 2, 3));
    clocks.Clock(pic(), 60, 20, 0.5f, GetParam().flag);
    EXPECT_EQ(pic().DrawWidth(), 1);
    EXPECT_EQ(pic().FillStyle(), GetParam().fillStyle);
    EXPECT_EQ(pic().FillColor(), Magenta);
}

INSTANTIATE_TEST_SUITE_P(Flags, ClockPenTest, ::testing::ValuesIn(PenCases),
                         [](const ::testing::TestParamInfo<PenCase>& info) { return std::string(info.param.name); });

// --- Observer ---

struct FigurePoint {
    const char* what;
    double x, y;
    Color expected;
};

// The figure beside the clock at X = 90, Y = 20: head centre (59, 60) radius 8,
// trunk down to y = 30, feet at (49, 0) and (69, 0), shoulders at y = 48 from
// x = 51 to 67, arms down to y = 30. Limbs are 6 units wide.
const FigurePoint FigurePoints[] = {
    {"head top rim", 59, 68, Black},
    {"head left rim", 51, 60, Black},
    {"head right rim", 67, 60, Black},
    {"head filled", 55, 62, FigureGrey},
    {"above the head", 59, 70, Back},
    {"trunk", 59, 40, FigureGrey},
    {"left leg", 54, 15, FigureGrey},
    {"right leg", 64, 15, FigureGrey},
    {"left foot", 49, 1, FigureGrey},
    {"right foot", 69, 1, FigureGrey},
    {"between the feet", 59, 3, Back},
    {"left shoulder", 55, 48, FigureGrey},
    {"right shoulder", 63, 48, FigureGrey},
    {"left arm", 51, 36, FigureGrey},
    {"right arm", 67, 36, FigureGrey},
    {"between left arm and trunk", 55, 38, Back},
    {"between right arm and trunk", 63, 38, Back},
    {"left of the left arm", 45, 40, Back},
    {"right of the right arm", 73, 40, Back},
    {"below the arms' hands", 51, 25, Back},
};

TEST(ObserverTest, FigureStandsLeftOfTheClock)
{
    Picture picture;
    Clocks().Observer(picture.surface, 90, 20);
    for (const FigurePoint& p : FigurePoints)
        EXPECT_EQ(picture.surface.colorAt(p.x, p.y), p.expected) << p.what << " at (" << p.x << ", " << p.y << ")";
}

// Trunk, arms and shoulders are drawn with a pen 6 units wide: a cut across
// each limb, away from the joints, meets 6 grey pixels in a row.
struct LimbCut {
    const char* limb;
    double x, y;     // a point on the limb's centre line
    bool horizontal; // cut along x (for an upright limb) or along y
};

const LimbCut LimbCuts[] = {
    {"trunk", 59, 40, true},
    {"left arm", 51, 36, true},
    {"right arm", 67, 36, true},
    {"shoulders left of the trunk", 55, 48, false},
    {"shoulders right of the trunk", 63, 48, false},
};

// Grey pixels in a row through (x, y), counted both ways from it.
int greyRun(const DrawingSurface& s, double x, double y, bool horizontal)
{
    int n = s.colorAt(x, y) == FigureGrey ? 1 : 0;
    if (n == 0)
        return 0;
    for (int dir : {-1, 1})
        for (int k = 1; k < 20; ++k) {
            const double px = horizontal ? x + dir * k : x, py = horizontal ? y : y + dir * k;
            if (s.colorAt(px, py) != FigureGrey)
                break;
            ++n;
        }
    return n;
}

TEST(ObserverTest, LimbsAreSixUnitsWide)
{
    Picture picture;
    Clocks().Observer(picture.surface, 90, 20);
    for (const LimbCut& c : LimbCuts)
        EXPECT_EQ(greyRun(picture.surface, c.x, c.y, c.horizontal), 6) << c.limb;
}

TEST(ObserverTest, BodyRoundsHalfToEven)
{
    // 390 pixels high: the clock radius is 19.5, so the body is at 90 - 19.5 - 12 = 58.5 -> 58.
    Picture picture(390);
    Clocks().Observer(picture.surface, 90, 20);
    EXPECT_EQ(picture.surface.colorAt(58 - 8, 60), Black);  // left rim of the head
    EXPECT_EQ(picture.surface.colorAt(58 + 8, 60), Black);  // right rim
    EXPECT_EQ(picture.surface.colorAt(58 - 10, 60), Back);
    EXPECT_EQ(picture.surface.colorAt(58 + 10, 60), Back);
}

TEST(ObserverTest, LeavesWidthOneSolidGreyFill)
{
    Picture picture;
    picture.surface.SetDrawWidth(3);
    picture.surface.SetFillStyle(1);
    Clocks().Observer(picture.surface, 90, 20);
    EXPECT_EQ(picture.surface.DrawWidth(), 1);
    EXPECT_EQ(picture.surface.FillStyle(), 0);
    EXPECT_EQ(picture.surface.FillColor(), FigureGrey);
}

TEST(ObserverTest, HeadUsesThePenWidthInForce)
{
    Picture thin, thick;
    thick.surface.SetDrawWidth(4);
    Clocks().Observer(thin.surface, 90, 20);
    Clocks().Observer(thick.surface, 90, 20);
    // Two units inside the rim: grey fill under a thin rim, black under a wide one.
    EXPECT_EQ(thin.surface.colorAt(53, 60), FigureGrey);
    EXPECT_EQ(thick.surface.colorAt(52, 60), Black);
}

TEST(ObserverTest, DrawnAfterAClockKeepsTheClockBeside)
{
    Picture picture;
    Clocks clocks;
    clocks.Clock(picture.surface, 90, 20, num::degreesToRadians(90), num::FlagFalse);
    clocks.Observer(picture.surface, 90, 20);
    // Clock spans x 71..109, y 1..39; the figure ends at x = 70 (right foot 69 + 3 wide).
    EXPECT_EQ(picture.surface.colorAt(80, 10), Magenta);
    EXPECT_EQ(picture.surface.colorAt(71, 20), Black);
    EXPECT_EQ(picture.surface.colorAt(59, 40), FigureGrey);
}

} // namespace
