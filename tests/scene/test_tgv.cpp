// The train seen from the rails: car length, extents, end cars, middle cars, rail and pen state.
#include "scene/TGV.h"

#include "Support.h"
#include "platform/DrawingSurface.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const Color Back(255, 255, 200);
const Color Black(0, 0, 0);
const Color UpperPink(255, 155, 155);
const Color WindowGrey(230, 230, 230);

constexpr float Radius = 19.425f; // 777 / 40
constexpr double Y0 = 140;

// The pink of the shaded lower half: (255, g, g) with g from 155 to 205.
bool isShade(Color c)
{
    return c.red == 255 && c.green == c.blue && c.green >= 155 && c.green <= 205;
}

::testing::AssertionResult shadeAt(const DrawingSurface& s, double x, double y)
{
    const Color c = s.colorAt(x, y);
    if (isShade(c))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is " << c << ", not a lower-half shade";
}

// A thin slanted or curved line may land one pixel off its exact height.
::testing::AssertionResult blackNear(const DrawingSurface& s, double x, double y)
{
    for (double dy : {0.0, -1.0, 1.0}) {
        if (s.colorAt(x, y + dy) == Black)
            return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "no black within a unit of (" << x << ", " << y << ")";
}

// Columns of the first and last pixel in the row at height y that differ from c.
std::pair<int, int> span(const DrawingSurface& s, double y, Color c)
{
    int first = -1, last = -1;
    for (int x = 0; x < s.pixelWidth(); ++x) {
        if (s.colorAt(x, y) != c) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    return {first, last};
}

class TrainTest : public ::testing::Test {
protected:
    void shape(float alpha)
    {
        train.angle(alpha);
        train.radius(Radius);
    }
    StartUpSurface pic;
    TGV train;
};

struct LengthCase {
    const char* name;
    float alpha, radius;
    float length;
};

const LengthCase LengthCases[] = {
    {"alpha_1_3", 1.3f, Radius, 86.7495f},
    {"alpha_1_0", 1.0f, Radius, 43.9782f},
    {"not_set", 0.0f, 0.0f, 0.0f},
};

class WagonLengthTest : public ::testing::TestWithParam<LengthCase> {};

TEST_P(WagonLengthTest, SlantedTopMeetsTheNoseSmoothly)
{
    TGV train;
    if (GetParam().radius != 0) {
        train.angle(GetParam().alpha);
        train.radius(GetParam().radius);
    }
    EXPECT_NEAR(train.WagonLength(), GetParam().length, 5e-4);
}

INSTANTIATE_TEST_SUITE_P(Shapes, WagonLengthTest, ::testing::ValuesIn(LengthCases),
                         [](const ::testing::TestParamInfo<LengthCase>& info) { return std::string(info.param.name); });

TEST(WagonLength, AngleAndRadiusAreIndependentSetters)
{
    TGV a, b;
    a.angle(1.3f);
    a.radius(Radius);
    b.radius(Radius);
    b.angle(1.3f);
    EXPECT_EQ(a.WagonLength(), b.WagonLength());
    a.radius(2 * Radius);
    EXPECT_NEAR(a.WagonLength(), 2 * 86.7495, 1e-3);
}

struct ExtentCase {
    const char* name;
    float alpha;
    double length;
    double rear, front; // for x0 = 200
};

const ExtentCase ExtentCases[] = {
    {"alpha_1_3", 1.3f, 86.7495, 200 - 86.7495, 200 + 346.998},
    {"alpha_1_0", 1.0f, 43.9782, 200 - 43.9782, 200 + 175.913},
};

class TrainExtentTest : public TrainTest, public ::testing::WithParamInterface<ExtentCase> {};

TEST_P(TrainExtentTest, CarsSpanRearToFrontAndBottomToRoof)
{
    shape(GetParam().alpha);
    train.Train(pic, 200, Y0);

    // Just above the bottom line the train runs from its rear tip to its front tip.
    const auto [first, last] = span(pic, Y0 + 1, Back);
    EXPECT_NEAR(first, GetParam().rear, 1.0);
    EXPECT_NEAR(last, GetParam().front, 1.0);
    // The bottom line and the roof (y0 + 2r = 178.85) are black over the middle cars.
    const double L = GetParam().length;
    for (double x : {200 + 0.5 * L, 200 + 1.5 * L, 200 + 2.5 * L}) {
        EXPECT_EQ(pic.colorAt(x, Y0), Black) << "bottom at x = " << x;
        EXPECT_EQ(pic.colorAt(x, Y0 + 2 * Radius), Black) << "roof at x = " << x;
    }
    // Nothing above the roof.
    EXPECT_EQ(span(pic, 181, Back).first, -1);
}

INSTANTIATE_TEST_SUITE_P(Shapes, TrainExtentTest, ::testing::ValuesIn(ExtentCases),
                         [](const ::testing::TestParamInfo<ExtentCase>& info) { return std::string(info.param.name); });

TEST_F(TrainTest, RailRunsAcrossTheWholeWidthTwoUnitsBelow)
{
    shape(1.3f);
    train.Train(pic, 200, Y0);
    const auto rail = span(pic, 138, Black);
    EXPECT_EQ(rail.first, -1) << "row y = 138 is not black throughout";
    EXPECT_EQ(span(pic, 139, Back).first, -1);
    EXPECT_EQ(span(pic, 137, Back).first, -1);
}

// Points of an end car, measured from its joint edge towards its tip
// (front car: to the right of x0 + 3L; rear car: to the left of x0).
// For alpha 1.3: tip at 86.75, arc centre at 67.32, upper arc end at
// (72.52, 158.717), roof at 178.85.
enum class Expect { Black, BlackNear, Shade, Background };

struct EndCarPoint {
    const char* what;
    double dx, y;
    Expect expect;
};

const EndCarPoint EndCarPoints[] = {
    {"bottom line near the tip", 83, 140, Expect::Black},
    {"beyond the tip", 90, 141, Expect::Background},
    {"lower shading", 30, 150, Expect::Shade},
    {"shading near the arc", 78, 152, Expect::Shade},
    {"arc at 45 degrees", 67.3245 + 13.7357, 140 + 13.7357, Expect::BlackNear},
    {"outside the arc at 45 degrees", 67.3245 + 13.7357 + 3, 140 + 13.7357, Expect::Background},
    {"upper end of the arc", 72.52, 158.717, Expect::BlackNear},
    {"beyond the upper end of the arc", 76, 158.717, Expect::Background},
    {"waist line", 30, 158.717, Expect::Black},
    {"joint edge", 0, 170, Expect::Black},
    {"slanted top, middle", 36, 168.81, Expect::BlackNear},
    {"slanted top at the joint", 1, 178.57, Expect::BlackNear},
    {"unfilled triangle under the slant", 10, 164, Expect::Background},
    {"unfilled triangle near the joint", 3, 175, Expect::Background},
    {"above the slanted top", 50, 176, Expect::Background},
};

struct EndCar {
    const char* name;
    double joint; // x of the joint edge for x0 = 200
    int side;     // +1 front, -1 rear
};

class EndCarTest : public TrainTest, public ::testing::WithParamInterface<EndCar> {};

TEST_P(EndCarTest, NoseShapeAboutTheJoint)
{
    shape(1.3f);
    train.Train(pic, 200, Y0);
    const EndCar& car = GetParam();
    for (const EndCarPoint& p : EndCarPoints) {
        const double x = car.joint + car.side * p.dx;
        const Color c = pic.colorAt(x, p.y);
        SCOPED_TRACE(::testing::Message() << p.what << " at (" << x << ", " << p.y << ") is " << c);
        switch (p.expect) {
        case Expect::Black:
            EXPECT_EQ(c, Black);
            break;
        case Expect::BlackNear:
            EXPECT_TRUE(blackNear(pic, x, p.y));
            break;
        case Expect::Shade:
            EXPECT_TRUE(isShade(c));
            break;
        case Expect::Background:
            EXPECT_EQ(c, Back);
            break;
        }
    }
}

// The rear end car is the mirror image of the front one about its joint.
INSTANTIATE_TEST_SUITE_P(Ends, EndCarTest,
                         ::testing::Values(EndCar{"front", 200 + 3 * 86.7495, +1}, EndCar{"rear", 200, -1}),
                         [](const ::testing::TestParamInfo<EndCar>& info) { return std::string(info.param.name); });

// The shading of a nose never shows outside its black outline: in every row
// of an end car, no shaded pixel lies beyond the outermost black one.
struct NosePosition {
    const char* name;
    float alpha, x0;
};

const NosePosition NosePositions[] = {
    {"alpha_1_3_at_200", 1.3f, 200},
    {"alpha_1_3_at_41", 1.3f, 41}, // the moving-length clock starts; the rear tip is off the picture
    {"alpha_1_3_at_371", 1.3f, 371},
    {"alpha_1_3_at_quarter", 1.3f, 250.25f},
    {"alpha_1_0_at_200", 1.0f, 200},
    {"alpha_1_0_at_half", 1.0f, 300.5f},
    {"alpha_1_0_at_minus_115", 1.0f, -115}, // the time-dilation clocks start
};

void PrintTo(const NosePosition& p, std::ostream* os)
{
    *os << p.name;
}

class NoseShadingTest : public TrainTest, public ::testing::WithParamInterface<NosePosition> {};

TEST_P(NoseShadingTest, StaysInsideTheOutline)
{
    const NosePosition& p = GetParam();
    shape(p.alpha);
    train.Train(pic, p.x0, Y0);
    const double L = train.WagonLength();
    // Pixel rows from the bottom line up to the waist, and the columns of each end car.
    const int topRow = int(std::floor(380 - (Y0 + Radius * std::sin(p.alpha)))) - 1;
    const int bottomRow = int(380 - Y0);
    struct Car {
        const char* name;
        int from, to, outward; // columns, joint to tip; +1 when the tip is on the right
    };
    const Car cars[] = {
        {"front", int(std::floor(p.x0 + 3 * L)) + 1, int(std::ceil(p.x0 + 4 * L)) + 2, +1},
        {"rear", int(std::ceil(p.x0)) - 1, int(std::floor(p.x0 - L)) - 2, -1},
    };
    for (const Car& car : cars) {
        if (car.to < 0 || car.to >= pic.pixelWidth())
            continue; // the tip is off the picture
        int shadedRows = 0;
        for (int row = topRow; row <= bottomRow; ++row) {
            int outline = -1, shade = -1; // outermost black and shaded columns
            for (int col = car.from; col != car.to + car.outward; col += car.outward) {
                if (col < 0 || col >= pic.pixelWidth())
                    continue;
                const Color c = pic.pixel(col, row);
                if (c == Black)
                    outline = col;
                else if (isShade(c))
                    shade = col;
            }
            if (shade < 0)
                continue;
            ++shadedRows;
            EXPECT_TRUE(outline >= 0 && (shade - outline) * car.outward < 0)
                << car.name << " nose, row " << row << ": shade at column " << shade << ", outline at " << outline;
        }
        EXPECT_GE(shadedRows, 15) << car.name << " nose";
    }
}

INSTANTIATE_TEST_SUITE_P(Positions, NoseShadingTest, ::testing::ValuesIn(NosePositions),
                         [](const ::testing::TestParamInfo<NosePosition>& info) { return std::string(info.param.name); });

TEST_F(TrainTest, MiddleCarsHaveWindowBandAndShadedLowerHalf)
{
    shape(1.3f);
    train.Train(pic, 200, Y0);
    const double L = 86.7495;
    for (int k = 0; k < 3; ++k) {
        const double left = 200 + k * L, mid = left + L / 2;
        SCOPED_TRACE(::testing::Message() << "car " << k << " from x = " << left);
        EXPECT_EQ(pic.colorAt(mid, 167), WindowGrey);
        EXPECT_EQ(pic.colorAt(mid, 177), UpperPink);    // between window band and roof
        EXPECT_EQ(pic.colorAt(left + 2, 167), UpperPink); // left of the window band
        EXPECT_EQ(pic.colorAt(left + L - 2, 167), UpperPink);
        EXPECT_EQ(pic.colorAt(mid, 159.425), Black);    // middle line
        EXPECT_EQ(pic.colorAt(left, 150), Black);        // end wall of the car
        EXPECT_TRUE(shadeAt(pic, mid, 145));
        EXPECT_TRUE(shadeAt(pic, mid, 155));
        // The shade is lightest in the middle of the lower half.
        EXPECT_GT(pic.colorAt(mid, 150).green, pic.colorAt(mid, 142).green + 25);
        EXPECT_GT(pic.colorAt(mid, 150).green, pic.colorAt(mid, 158).green + 25);
    }
}

TEST_F(TrainTest, UnsetShapeDrawsOnlyTheRailAndAFewPixelsAtTheOrigin)
{
    train.Train(pic, 300, 200);
    EXPECT_EQ(span(pic, 198, Black).first, -1) << "rail at y0 - 2 not complete";
    EXPECT_EQ(pic.colorAt(300, 200), Black);
    // Every car collapses onto (x0, y0): nothing is drawn further away.
    for (int row = 0; row < 380; ++row) {
        const double y = 380 - row;
        if (y == 198)
            continue;
        for (int x = 0; x < 777; ++x) {
            if (std::abs(x - 300) <= 5 && std::abs(y - 200) <= 5)
                continue;
            ASSERT_EQ(pic.colorAt(x, y), Back) << "at (" << x << ", " << y << ")";
        }
    }
}

struct ClipCase {
    const char* name;
    float x0;
    double visibleX; // a point of the front car's lower shading, or NAN when no car is on the picture
};

const ClipCase ClipCases[] = {
    {"front_part_visible", -200, -200 + 3 * 86.7495 + 30},
    {"rear_part_visible", 700, 700 - 30},
    {"wholly_left", -700, NAN},
    {"wholly_right", 900, NAN},
};

class TrainClipTest : public TrainTest, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(TrainClipTest, RailAlwaysFullWidth)
{
    shape(1.3f);
    train.Train(pic, GetParam().x0, Y0);
    EXPECT_EQ(span(pic, 138, Black).first, -1);
    if (std::isnan(GetParam().visibleX)) {
        for (double y : {141.0, 150.0, 160.0, 170.0, 178.85})
            EXPECT_EQ(span(pic, y, Back).first, -1) << "row y = " << y;
    } else {
        EXPECT_TRUE(shadeAt(pic, GetParam().visibleX, 150));
    }
}

INSTANTIATE_TEST_SUITE_P(Positions, TrainClipTest, ::testing::ValuesIn(ClipCases),
                         [](const ::testing::TestParamInfo<ClipCase>& info) { return std::string(info.param.name); });

TEST_F(TrainTest, LeavesTransparentFillAndThePenWidthAsItWas)
{
    shape(1.3f);
    pic.SetDrawWidth(2);
    pic.SetFillStyle(0);
    pic.SetFillColor(Color(1, 2, 3));
    train.Train(pic, 200, Y0);
    EXPECT_EQ(pic.FillStyle(), 1);
    EXPECT_EQ(pic.DrawWidth(), 2);
    EXPECT_EQ(pic.FillColor(), Color(1, 2, 3));
}

TEST_F(TrainTest, TriangleShowsWhatWasDrawnBehind)
{
    shape(1.3f);
    pic.FillBox(0, 145, 777, 380, Color(0, 0, 255));
    train.Train(pic, 200, Y0);
    EXPECT_EQ(pic.colorAt(200 + 3 * 86.7495 + 10, 164), Color(0, 0, 255));
    EXPECT_EQ(pic.colorAt(200 - 10, 164), Color(0, 0, 255));
}

TEST(TGVColour, PaleYellow)
{
    const TGV train;
    EXPECT_EQ(Color(train.Red(), train.Green(), train.Blue()), Color(255, 255, 150));
}

} // namespace
