// "Aiguilles étalonnées": the hands of the time-dilation and train-frame
// lessons, read back from the picture, point at the clocks' readings (one
// turn in Clocks::SecondsPerTurn seconds on every clock). With the option off
// the lessons draw what the frame models of test_frame_models.cpp say.
#include "Support.h"
#include "TopicProbe.h"

#include "scene/Clocks.h"
#include "shell/ClassroomMenus.h"
#include "shell/MainForm.h"

#include <QAction>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The black pixels between the hub and the rim of the clock centred at
// (X, Y): the hand's (the face, the guide line and the figures are of other
// colours there).
std::set<std::pair<int, int>> handPixels(const DrawingSurface& s, int X, int Y)
{
    std::set<std::pair<int, int>> black;
    for (int dy = -16; dy <= 16; ++dy)
        for (int dx = -16; dx <= 16; ++dx) {
            const double r = std::hypot(dx, dy);
            if (r >= 3 && r <= 16 && s.colorAt(X + dx, Y + dy) == Color(0, 0, 0))
                black.insert({dx, dy});
        }
    return black;
}

// The angles near `around` (every quarter degree) at which a lone clock
// (face filled or open as in the picture) draws its hand on pixels all black
// in the picture: a hand 19 units long looks the same over a few degrees.
struct Range {
    double low = 1e9, high = -1e9;
    bool empty() const { return low > high; }
    double middle() const { return (low + high) / 2; }
};

Range drawnAngles(const DrawingSurface& s, int X, int Y, bool filled, double around)
{
    const auto seen = handPixels(s, X, Y);
    Range range;
    for (double a = around - 20; a <= around + 20; a += 0.25) {
        StartUpSurface lone(777, 380);
        Clocks().Clock(lone, num::Int16(X), num::Int16(Y), num::degreesToRadians(float(a)),
                       filled ? num::FlagFalse : num::FlagTrue);
        const auto hand = handPixels(lone, X, Y);
        if (!hand.empty() && std::includes(seen.begin(), seen.end(), hand.begin(), hand.end())) {
            range.low = std::min(range.low, a);
            range.high = std::max(range.high, a);
        }
    }
    return range;
}

struct Hand {
    const char* clock;
    int X, Y;
    double reading; // seconds, as the lesson's physics has it in that frame
};

struct HandFrame {
    long frame; // counted from 1; the last one is looked at after the lesson
    bool running; // the faces filled
    std::vector<Hand> hands;
};

class CalibratedHands : public ::testing::Test {
protected:
    // Plays a lesson with the option on and compares each drawn hand with its
    // reading.
    void play(const std::vector<HandFrame>& table, const std::function<void()>& lesson)
    {
        main.classroom->calibratedHandsAction()->setChecked(true);
        auto check = [this](const HandFrame& row) {
            for (const Hand& h : row.hands) {
                const double expected = 90 - 360 * h.reading / Clocks::SecondsPerTurn;
                const Range drawn = drawnAngles(main.MainPicture.surface(), h.X, h.Y, row.running, expected);
                EXPECT_TRUE(!drawn.empty() && drawn.low - 0.25 <= expected && expected <= drawn.high + 0.25)
                    << h.clock << " at frame " << row.frame << ": drawn " << drawn.low << " to " << drawn.high
                    << ", reading " << h.reading << " (" << expected << ")";
                turned[h.clock] = 90 - drawn.middle();
            }
        };
        TopicProbe probe;
        for (std::size_t i = 0; i + 1 < table.size(); ++i)
            probe.at(table[i].frame, [&check, row = table[i]] { check(row); });
        lesson();
        ASSERT_EQ(probe.frames(), table.back().frame);
        check(table.back());
    }

    MainForm main;
    std::map<std::string, double> turned; // degrees from 12 o'clock at the last check
};

// Rails' clocks at 5 s, the train's at 3 s when the front reaches B (frame
// 1017); the hands run from frame 361 to 1017, 657 frames.
TEST_F(CalibratedHands, TimeDilationTurnsInTheRatioOfTheReadings)
{
    const double rails700 = 5.0 * (700 - 360) / 657;
    play({{700, true, {{"A", 60, 20, rails700}, {"B", 717, 20, rails700}, {"train", 400, 180, rails700 * 3 / 5}}},
          {1017, false, {{"A", 60, 20, 5}, {"B", 717, 20, 5}, {"train", 717, 180, 3}}}},
         [&] { main.Menu2.Click(2); });
    // Each hand is known to a few degrees on the pixel grid: the ratio to 5 %.
    ASSERT_GT(turned["train"], 30);
    EXPECT_NEAR(turned["A"] / turned["train"], 5.0 / 3.0, 0.08);
    EXPECT_NEAR(turned["B"] / turned["train"], 5.0 / 3.0, 0.08);
}

// From A in front of Bob (frame 138) to A in front of Bill (frame 737): Bill
// and Bob read 3 s, A 1,8 s, and B, which read 3,2 s at the start in the
// train's frame, 5 s; the hands run from frame 138 to 737, 600 frames.
TEST_F(CalibratedHands, TrainFrameClockBShowsItsTrueReading)
{
    main.Menu2.Click(2);
    QTest::mouseClick(main.cmdTimeDelation.widget(), Qt::LeftButton);
    QTest::mouseClick(main.cmdQuestion.widget(), Qt::LeftButton);
    const double train700 = 3.0 * (700 - 137) / 600;
    play({{700,
           true,
           {{"Bill", 90, 20, train700},
            {"Bob", 690, 20, train700},
            {"A", 127, 135, 0.6 * train700},
            {"B", 727, 135, 3.2 + 0.6 * train700}}},
          {738, false, {{"Bill", 90, 20, 3}, {"Bob", 690, 20, 3}, {"A", 89, 135, 1.8}, {"B", 689, 135, 5}}}},
         [&] { QTest::mouseClick(main.cmdRefTrain.widget(), Qt::LeftButton); });
    EXPECT_NEAR(turned["Bob"] / turned["A"], 5.0 / 3.0, 0.08);
}

// The option is read at every frame: turned on half way, the next frame's
// hands show the readings; turned off again, the schematic hands come back
// (rails' clocks two degrees a frame: 90 - 2 * 340 at frame 700).
TEST_F(CalibratedHands, TakesEffectAtTheNextFrame)
{
    QAction* option = main.classroom->calibratedHandsAction();
    ASSERT_FALSE(option->isChecked()) << "off by default";
    TopicProbe probe;
    Range schematic, calibrated;
    probe.at(699, [&] { option->setChecked(true); });
    const double calibratedAt700 = 90 - 30 * 5.0 * 340 / 657, schematicAt701 = 90 - 2 * 341;
    probe.at(700, [&] {
        calibrated = drawnAngles(main.MainPicture.surface(), 60, 20, true, calibratedAt700);
        option->setChecked(false);
    });
    probe.at(701, [&] { schematic = drawnAngles(main.MainPicture.surface(), 60, 20, true, schematicAt701); });
    main.Menu2.Click(2);
    EXPECT_TRUE(calibrated.low - 0.25 <= calibratedAt700 && calibratedAt700 <= calibrated.high + 0.25)
        << calibrated.low << " to " << calibrated.high;
    EXPECT_TRUE(schematic.low - 0.25 <= schematicAt701 && schematicAt701 <= schematic.high + 0.25)
        << schematic.low << " to " << schematic.high;
}

} // namespace
