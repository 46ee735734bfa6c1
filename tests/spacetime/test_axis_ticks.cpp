// The round steps of a diagram's numbered axes and the ticks they give.
#include "spacetime/AxisTicks.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace spacetime;

TEST(AxisTicks, TheSmallestRoundStepThatLeavesRoomBetweenNumbers)
{
    struct Case {
        double pixelsPerUnit, minPixels, step;
    } cases[] = {
        {40, 40, 1},      // exactly one unit
        {39.9, 40, 2},    // a hair short of one: the next round step
        {100, 40, 0.5},   // 0.4 needed: 0.5
        {100, 15, 0.2},   // 0.15: 0.2
        {100, 10, 0.1},
        {2, 40, 20},      // 20 exactly
        {1.9, 40, 50},    // 21.05: 50
        {0.07, 40, 1000}, // 571: 1000
        {4e5, 40, 1e-4},  // tiny units
        {-40, 40, 1},     // a scale pointing down counts as its size
    };
    for (const Case& c : cases) {
        const double step = tickStep(c.pixelsPerUnit, c.minPixels);
        EXPECT_NEAR(step, c.step, c.step * 1e-12) << c.pixelsPerUnit << " px per unit, " << c.minPixels << " px";
        EXPECT_GE(step * std::fabs(c.pixelsPerUnit), c.minPixels * (1 - 1e-9));
    }
    // A zoom of 2 on the same plot asks twice the room: the step grows.
    EXPECT_GT(tickStep(60, 80), tickStep(60, 40));
    // A larger plot (more pixels per unit) takes finer steps.
    EXPECT_LT(tickStep(120, 40), tickStep(60, 40));
    for (double bad : {0.0, std::nan(""), double(INFINITY)})
        EXPECT_EQ(tickStep(bad, 40), 0) << bad;
    EXPECT_EQ(tickStep(40, 0), 0);
}

TEST(AxisTicks, MultiplesOfTheStepInARangeWrittenExactly)
{
    EXPECT_EQ(ticksIn(-1.05, 2.3, 0.5), (std::vector<double>{-1, -0.5, 0, 0.5, 1, 1.5, 2}));
    EXPECT_EQ(ticksIn(2.3, -1.05, 0.5), ticksIn(-1.05, 2.3, 0.5)) << "either way round";
    // Ends on a multiple are kept, even a hair off after arithmetic.
    EXPECT_EQ(ticksIn(0, 1 - 1e-13, 0.25), (std::vector<double>{0, 0.25, 0.5, 0.75, 1}));
    // Tenths are the decimal numbers themselves, not sums of 0.1.
    const std::vector<double> tenths = ticksIn(0.25, 0.75, 0.1);
    ASSERT_EQ(tenths.size(), 5u);
    EXPECT_EQ(tenths[0], 0.3);
    EXPECT_EQ(tenths[4], 0.7);
    EXPECT_EQ(ticksIn(1e6, 3e6, 1e6), (std::vector<double>{1e6, 2e6, 3e6}));
    // Too many, a bad step or range: none rather than a hang.
    EXPECT_TRUE(ticksIn(0, 1e9, 1).empty());
    EXPECT_TRUE(ticksIn(0, 1, 0).empty());
    EXPECT_TRUE(ticksIn(0, INFINITY, 1).empty());
    EXPECT_TRUE(ticksIn(0.1, 0.2, 1).empty());
}
