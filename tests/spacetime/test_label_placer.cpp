// The label placement and line clipping the diagram draws with, and how the
// diagram writes numbers in each language.
#include "spacetime/LabelPlacer.h"
#include "spacetime/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

using namespace spacetime;

namespace {

bool nearly(const PointF& a, const PointF& b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y()) < 1e-9;
}

bool contains(const RectF& outer, const RectF& inner)
{
    return inner.left() >= outer.left() && inner.right() <= outer.right() && inner.top() >= outer.top() &&
           inner.bottom() <= outer.bottom();
}

bool intersects(const RectF& a, const RectF& b)
{
    return a.left() < b.right() && b.left() < a.right() && a.top() < b.bottom() && b.top() < a.bottom();
}

} // namespace

TEST(LabelPlacer, ClipsALineToARectangle)
{
    const RectF r(0, 0, 100, 50);
    struct Case {
        const char* what;
        LineF line;
        bool inside;
        LineF expected;
    } cases[] = {
        {"wholly inside", {10, 10, 90, 40}, true, {10, 10, 90, 40}},
        {"across both sides", {-50, 25, 150, 25}, true, {0, 25, 100, 25}},
        {"vertical, through top and bottom", {30, -10, 30, 80}, true, {30, 0, 30, 50}},
        {"diagonal, through a corner region", {-10, -10, 60, 60}, true, {0, 0, 50, 50}},
        {"reversed direction keeps its order", {150, 25, -50, 25}, true, {100, 25, 0, 25}},
        {"passes above", {-10, -5, 200, -1}, false, {}},
        {"ends before reaching it", {-50, 25, -1, 25}, false, {}},
        {"parallel outside", {120, -10, 120, 80}, false, {}},
    };
    for (const Case& c : cases) {
        const auto got = LabelPlacer::clipped(c.line, r);
        ASSERT_EQ(got.has_value(), c.inside) << c.what;
        if (c.inside) {
            EXPECT_TRUE(nearly(got->p1(), c.expected.p1())) << c.what;
            EXPECT_TRUE(nearly(got->p2(), c.expected.p2())) << c.what;
        }
    }
}

TEST(LabelPlacer, KeepsLabelsOffEachOtherObstaclesAndClearLines)
{
    LabelPlacer placer(RectF(0, 0, 400, 300));
    const RectF dot(196, 146, 8, 8);
    const LineF now(0, 140, 400, 140);
    placer.addObstacle(dot);
    placer.addClearLine(now);
    // Five labels by the same anchor: each finds its own room.
    std::vector<RectF> boxes;
    for (int i = 0; i < 5; ++i) {
        const auto placed = placer.place(SizeF(80, 14), {PointF(200, 150)});
        EXPECT_TRUE(placed.free);
        boxes.push_back(placed.box);
    }
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_TRUE(contains(RectF(0, 0, 400, 300), boxes[i]));
        EXPECT_FALSE(intersects(boxes[i], dot));
        EXPECT_FALSE(LabelPlacer::crosses(now, boxes[i]));
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(intersects(boxes[i], boxes[j])) << i << " and " << j;
    }
    // The first sits right by its anchor; once the ring nearest is full,
    // the later ones are drawn farther out, with a leader line.
    EXPECT_LT(boxes[0].left() - 200, 10);
    const auto far = placer.place(SizeF(80, 14), {PointF(200, 150)});
    EXPECT_TRUE(far.free);
    EXPECT_TRUE(far.leader);
}

TEST(LabelPlacer, HonoursAForbiddenSideAndSaysWhenThereIsNoRoom)
{
    LabelPlacer placer(RectF(0, 0, 200, 100));
    // Nothing above the line y = 50 (screen y grows downwards).
    const LabelPlacer::HalfPlane above{LineF({0, 50}, {200, 50}), PointF(100, 0)};
    const auto placed = placer.place(SizeF(60, 12), {PointF(100, 52)}, above);
    ASSERT_TRUE(placed.free);
    EXPECT_GT(placed.box.top(), 50);

    // A label larger than the room left is placed, inside, but not free.
    LabelPlacer tight(RectF(0, 0, 100, 30));
    tight.addObstacle(RectF(0, 0, 100, 30));
    const auto crowded = tight.place(SizeF(50, 12), {PointF(10, 10)});
    EXPECT_FALSE(crowded.free);
    EXPECT_TRUE(contains(RectF(0, 0, 100, 30), crowded.box));
}

TEST(NumberText, FollowsTheLanguage)
{
    const std::string frGroup = "\u202f"; // a narrow no-break space
    struct Case {
        double value;
        int decimals;
        std::string french, english, plain;
    } cases[] = {
        {1000, 3, "1" + frGroup + "000", "1,000", "1000"},
        {1234567.25, 2, "1" + frGroup + "234" + frGroup + "567,25", "1,234,567.25", "1234567.25"},
        {1.8, 3, "1,8", "1.8", "1.8"},
        {1.0000000001, 3, "1", "1", "1"}, // a grid line's sum of steps
        {111.11111111, 3, "111,111", "111.111", "111.111"},
        {-0.0002, 3, "0", "0", "0"},       // never "-0"
        {-2.4, 3, "-2,4", "-2.4", "-2.4"},
        {1.444, 2, "1,44", "1.44", "1.44"},
        {0.30000000000000004, 1, "0,3", "0.3", "0.3"},
        {2.5, 0, "3", "3", "3"},            // halves away from zero
        {-0.000001, 6, "-0,000001", "-0.000001", "-0.000001"},
        {123456789.123456, 12, "123" + frGroup + "456" + frGroup + "789,123456", "123,456,789.123456",
         "123456789.123456"}, // no more digits than a double holds
    };
    for (const Case& c : cases) {
        EXPECT_EQ(numberText(c.value, NumberStyle::french(), c.decimals), c.french) << c.value;
        EXPECT_EQ(numberText(c.value, NumberStyle::english(), c.decimals), c.english) << c.value;
        EXPECT_EQ(numberText(c.value, NumberStyle::plain(), c.decimals), c.plain) << c.value;
    }
}

TEST(NumberText, TheShortestTextReadsBackAndPicksTheShorterForm)
{
    const std::pair<double, const char*> cases[] = {
        {0, "0"},          {3, "3"},           {-3, "-3"},         {0.1, "0.1"},        {1e-12, "1e-12"},
        {1e21, "1e+21"},   {1e5, "1e+05"},     {1000, "1000"},     {1e-4, "1e-04"},     {0.00012345, "0.00012345"},
        {1.5e-7, "1.5e-07"}, {1234567.5, "1234567.5"}, {2.0 / 3, "0.6666666666666666"}, {5e-324, "5e-324"},
        {1e300, "1e+300"}, {123456789012345678.0, "123456789012345680"},
        // Next to a power of two the nearest 16 digits do not read back; 16 others do.
        {std::ldexp(1.0, -296), "7.854549544476363e-90"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(shortestText(value), text) << text;
        EXPECT_EQ(std::strtod(shortestText(value).c_str(), nullptr), value) << text;
    }
    EXPECT_EQ(shortestText(1e-7, 'f'), "0.0000001");
    EXPECT_EQ(shortestText(-2.5e-5, 'f', NumberStyle::french()), "-0,000025");
    EXPECT_EQ(shortestText(std::nan("")), "nan");
    EXPECT_EQ(shortestText(-HUGE_VAL), "-inf");
}

TEST(NumberText, AnAxisWritesItsStepExactly)
{
    // Each pair is a step and the decimals needed to write it: 0.25 takes 2, 2e-7 takes 7, and a
    // step of zero takes none.
    const std::pair<double, int> cases[] = {{2, 0}, {1000, 0}, {0.5, 1}, {0.2, 1}, {0.25, 2}, {2e-7, 7}, {0, 0}};
    for (const auto& [step, decimals] : cases)
        EXPECT_EQ(decimalsForStep(step), decimals) << step;
}
