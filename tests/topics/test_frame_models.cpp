// Each lesson against a model of it worked out on its own (tests/models): at
// the frames where something starts, stops or is caught, and the frame after,
// the model's state drawn with the scene classes must give the lesson's
// picture and label strip pixel for pixel.
#include "Support.h"
#include "TopicProbe.h"

#include "models/MovingLengthModel.h"
#include "models/RelativeVelocityModel.h"
#include "models/SimultaneityModel.h"
#include "models/TimeDilationModel.h"
#include "models/TrainReferenceModel.h"
#include "scene/Clocks.h"
#include "shell/MainForm.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

struct KeyFrame {
    const char* what;
    long frame; // counted from 1
};

::testing::AssertionResult samePicture(const DrawingSurface& lesson, const DrawingSurface& model)
{
    if (lesson.pixelWidth() != model.pixelWidth() || lesson.pixelHeight() != model.pixelHeight())
        return ::testing::AssertionFailure() << "sizes differ";
    long differing = 0;
    int firstColumn = -1, firstRow = -1;
    for (int row = 0; row < model.pixelHeight(); ++row) {
        for (int column = 0; column < model.pixelWidth(); ++column) {
            if (lesson.pixel(column, row) != model.pixel(column, row)) {
                if (differing++ == 0)
                    firstColumn = column, firstRow = row;
            }
        }
    }
    if (differing == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
        << differing << " pixels differ, the first at column " << firstColumn << ", row " << firstRow << ": lesson "
        << lesson.pixel(firstColumn, firstRow) << ", model " << model.pixel(firstColumn, firstRow);
}

class FrameModels : public ::testing::Test {
protected:
    // Plays a lesson with play() and compares it with the model at every row of
    // the table; the last row is the lesson's last frame, looked at after it
    // has returned.
    template <class Model>
    void compare(Model& model, const std::vector<KeyFrame>& table, const std::function<void()>& play)
    {
        StartUpSurface picture(777, 380), strip(777, 33);
        auto check = [&](const KeyFrame& row) {
            while (model.frame() < row.frame)
                model.advance();
            model.draw(picture, strip);
            EXPECT_TRUE(samePicture(main.MainPicture.surface(), picture)) << row.what << ", frame " << row.frame;
            EXPECT_TRUE(samePicture(main.pictLabels.surface(), strip)) << "strip: " << row.what;
        };
        ASSERT_EQ(main.MainPicture.surface().zoom(), 1.0);
        TopicProbe probe;
        for (std::size_t i = 0; i + 1 < table.size(); ++i)
            probe.at(table[i].frame, [&check, row = table[i]] { check(row); });
        play();
        EXPECT_EQ(probe.frames(), table.back().frame);
        check(table.back());
    }

    MainForm main;
};

// A hand turned by 1 or 2 degrees moves its tip by less than a pixel; frame 2
// is the first whose hands differ from straight up.
TEST_F(FrameModels, RelativeVelocityFromTheRails)
{
    RelativeVelocityModel model(RelativeVelocityModel::View::Rails);
    compare(model,
            {{"first frame", 1},
             {"hands already turned by 2 degrees", 2},
             {"A stops under the front", 214},
             {"after A stopped", 215},
             {"B stops under the front", 871},
             {"after B stopped", 872},
             {"last frame", 1365}},
            [&] { main.Menu2.Click(0); });
    EXPECT_EQ(model.frames(), 1365);
    EXPECT_EQ(model.angleA(), 90 - 214);
    EXPECT_EQ(model.angleB(), 90 - 871);
}

TEST_F(FrameModels, RelativeVelocityFromTheTrain)
{
    main.Menu2.Click(0);
    RelativeVelocityModel model(RelativeVelocityModel::View::Train);
    compare(model,
            {{"first frame", 1},
             {"hands already turned by 2 degrees", 2},
             {"the post stops B", 110},
             {"after B stopped", 111},
             {"the post stops A", 767},
             {"after A stopped", 768},
             {"last frame", 828}},
            [&] { QTest::mouseClick(main.cmdTrain.widget(), Qt::LeftButton); });
    EXPECT_EQ(model.frames(), 828);
    EXPECT_EQ(model.angleB(), 90 - 110);
    EXPECT_EQ(model.angleA(), 90 - 767);
}

TEST_F(FrameModels, MovingLength)
{
    MovingLengthModel model;
    compare(model,
            {{"first frame", 1},
             {"the front reaches the clock", 542},
             {"the clock runs", 543},
             {"the clock stops", 908},
             {"after the stop", 909},
             {"last frame", 1365}},
            [&] { main.Menu2.Click(1); });
    EXPECT_EQ(model.frames(), 1365);
    EXPECT_EQ(model.angle(), 90 - 366);
}

TEST_F(FrameModels, TimeDilation)
{
    TimeDilationModel model;
    compare(model,
            {{"first frame", 1},
             {"the front passes A, no hand moves yet", 360},
             {"the three clocks run", 361},
             {"half way", 700},
             {"the front reaches B, the last frame", 1017}},
            [&] { main.Menu2.Click(2); });
    EXPECT_TRUE(model.done());
}

TEST_F(FrameModels, TrainReference)
{
    main.Menu2.Click(2);
    QTest::mouseClick(main.cmdTimeDelation.widget(), Qt::LeftButton);
    QTest::mouseClick(main.cmdQuestion.widget(), Qt::LeftButton);
    TrainReferenceModel model;
    compare(model,
            {{"first frame", 1},
             {"A comes into view", 108},
             {"A in front of Bob: the clocks start", 138},
             {"the four clocks run", 139},
             {"B comes into view", 698},
             {"A in front of Bill: the clocks stop", 737},
             {"one more pass, the last frame", 738}},
            [&] { QTest::mouseClick(main.cmdRefTrain.widget(), Qt::LeftButton); });
    EXPECT_FALSE(model.running());
}

// --- When the hands start ---

// The black pixels well inside a running clock's face: the hand alone, since
// the magenta fill covers whatever lies behind the face.
std::vector<bool> handMask(const DrawingSurface& s, int X, int Y)
{
    std::vector<bool> mask;
    for (int dy = -16; dy <= 16; ++dy)
        for (int dx = -16; dx <= 16; ++dx)
            if (dx * dx + dy * dy <= 16 * 16)
                mask.push_back(s.colorAt(X + dx, Y + dy) == Color(0, 0, 0));
    return mask;
}

std::vector<bool> handMaskAt(int X, int Y, float degrees)
{
    StartUpSurface lone(777, 380);
    Clocks().Clock(lone, num::Int16(X), num::Int16(Y), num::degreesToRadians(degrees), num::FlagFalse);
    return handMask(lone, X, Y);
}

struct HandCase {
    const char* name;
    std::function<void(MainForm&)> before; // played before the frames are counted
    std::function<void(MainForm&)> play;
    long frame;
    int X, Y;
    float degrees;            // where the hand points in that frame
    std::vector<float> wrong; // where a hand that started a frame too early or too late, or waited, would point
};

void PrintTo(const HandCase& c, std::ostream* os)
{
    *os << c.name;
}

class HandStart : public FrameModels, public ::testing::WithParamInterface<HandCase> {};

TEST_P(HandStart, TheHandShowsTheTurnsSinceItsStart)
{
    const HandCase& c = GetParam();
    for (float w : c.wrong)
        ASSERT_NE(handMaskAt(c.X, c.Y, c.degrees), handMaskAt(c.X, c.Y, w)) << "frame " << c.frame << " cannot tell "
                                                                           << c.degrees << " from " << w;
    if (c.before)
        c.before(main);
    TopicProbe probe;
    bool looked = false;
    probe.at(c.frame, [&] {
        looked = true;
        EXPECT_TRUE(handMask(main.MainPicture.surface(), c.X, c.Y) == handMaskAt(c.X, c.Y, c.degrees));
    });
    c.play(main);
    EXPECT_TRUE(looked);
}

INSTANTIATE_TEST_SUITE_P(
    Lessons, HandStart,
    ::testing::Values(
        // The clocks run before the train or the post reaches them.
        HandCase{"RailsClockARunsFromTheFirstFrame", nullptr, [](MainForm& m) { m.Menu2.Click(0); }, 45, 60, 20, 45, {90}},
        HandCase{"RailsClockBRunsFromTheFirstFrame", nullptr, [](MainForm& m) { m.Menu2.Click(0); }, 45, 717, 20, 45, {90}},
        HandCase{"TrainClockBRunsFromTheFirstFrame", [](MainForm& m) { m.Menu2.Click(0); },
                 [](MainForm& m) { QTest::mouseClick(m.cmdTrain.widget(), Qt::LeftButton); }, 45, 717, 20, 45, {90}},
        // The front passes A in frame 360; the hands first move in 361, two
        // degrees a frame, so frame 389 shows 29 steps.
        HandCase{"TimeDilationNoHandMovesAsTheFrontPassesA", nullptr, [](MainForm& m) { m.Menu2.Click(2); }, 389, 60, 20,
                 90 - 2 * 29, {90 - 2 * 30, 90 - 2 * 28}},
        HandCase{"TimeDilationClockBLikewise", nullptr, [](MainForm& m) { m.Menu2.Click(2); }, 389, 717, 20, 90 - 2 * 29,
                 {90 - 2 * 30, 90 - 2 * 28}}),
    [](const auto& info) { return std::string(info.param.name); });

struct SignalCase {
    const char* name;
    int index;
    std::vector<KeyFrame> table;
};

void PrintTo(const SignalCase& c, std::ostream* os)
{
    *os << c.name;
}

class SimultaneityFrames : public FrameModels, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(SimultaneityFrames, DotsAndRockets)
{
    SimultaneityModel model(GetParam().index);
    compare(model, GetParam().table, [&] { main.Menu3.Click(GetParam().index); });
    EXPECT_FALSE(model.running()) << "the model ends on the same frame";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SimultaneityFrames,
    ::testing::Values(SignalCase{"NonRelativistic",
                                 0,
                                 {{"first frame", 1},
                                  {"no dot yet", 750},
                                  {"the signals leave", 751},
                                  {"the signals part", 752},
                                  {"the forward dot passes the front rocket", 974}}},
                      SignalCase{"RocketsFrame",
                                 1,
                                 {{"first frame, both dots on the centre", 1},
                                  {"the signals part", 2},
                                  {"the forward dot passes the front rocket", 224}}},
                      SignalCase{"LaboratoryFrame",
                                 2,
                                 {{"first frame", 1},
                                  {"no dot yet", 750},
                                  {"the signals leave", 751},
                                  {"the signals part", 752},
                                  {"the backward dot nears the rear rocket", 904},
                                  {"the rear rocket catches the backward dot", 905},
                                  {"the backward dot goes along with the rear rocket", 906},
                                  {"the forward dot passes the front rocket", 1150}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The catch in the laboratory frame falls on frame 905 in the model too, so
// the rows above look at it: the dot steps just past the rear rocket in frame
// 904 and is put on it in 905, where it stays.
TEST(SimultaneityModelCatch, TheRearRocketCatchesTheBackwardDotInFrame905)
{
    SimultaneityModel model(2);
    while (model.frame() < 903)
        model.advance();
    EXPECT_GT(model.backwardDot(), model.rear());
    model.advance();
    EXPECT_LT(model.backwardDot(), model.rear());
    for (int frame = 905; frame <= 906; ++frame) {
        model.advance();
        EXPECT_EQ(model.backwardDot(), model.rear()) << "frame " << frame;
    }
}

} // namespace
