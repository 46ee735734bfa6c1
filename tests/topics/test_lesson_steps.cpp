// What the lessons leave and keep from one step to the next: the button
// sequence of the time-dilation lesson, a lesson played again, the stage as
// the reset leaves it, and the clock labels shown over a picture that is
// repainted every frame.
#include "Support.h"
#include "TopicProbe.h"

#include "shell/MainForm.h"

#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

const Color Ground(100, 255, 100);
const Color PaleYellow(255, 255, 150);

void click(CommandButton& button)
{
    ASSERT_TRUE(button.Visible()) << button.Caption().toStdString();
    QTest::mouseClick(button.widget(), Qt::LeftButton);
}

// The time-dilation lesson and its buttons up to "Question".
void timeDilationThroughTheQuestion(MainForm& m)
{
    m.Menu2.Click(2);
    click(m.cmdTimeDelation);
    click(m.cmdQuestion);
}

void trainReference(MainForm& m)
{
    timeDilationThroughTheQuestion(m);
    click(m.cmdRefTrain);
}

class LessonSteps : public ::testing::Test {
protected:
    void showWindow()
    {
        main.form.SetVisible(true);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main.form.window()));
    }
    std::vector<CommandButton*> lessonButtons()
    {
        return {&main.cmdTrain, &main.cmdTimeDelation, &main.cmdRefTrain, &main.cmdQuestion};
    }

    MainForm main;
};

} // namespace

TEST_F(LessonSteps, InterpretationAfterTheQuestionShowsItsTextAgain)
{
    showWindow();
    timeDilationThroughTheQuestion(main);
    ASSERT_TRUE(main.cmdRefTrain.widget()->hasFocus());

    click(main.cmdTimeDelation);
    EXPECT_TRUE(main.lblComments.Caption().startsWith("Le temps impropre (5s)"));
    EXPECT_TRUE(main.cmdQuestion.widget()->hasFocus());
    EXPECT_TRUE(main.cmdRefTrain.Visible()) << "Réf. Train stays";
    EXPECT_TRUE(main.cmdQuestion.Visible());
    EXPECT_TRUE(main.cmdTimeDelation.Visible());
    EXPECT_EQ(main.cmdQuestion.Left(), 50);
    EXPECT_EQ(main.cmdRefTrain.Left(), 2465);
}

namespace {

// What a run leaves on the stage, to compare two runs.
struct RunResult {
    long frames = 0;
    QImage picture;
    std::vector<QString> captions;
    std::vector<double> lefts, tops;
    QString comment;
    std::vector<bool> buttonsShown;
    std::vector<double> buttonLefts;
};

struct ReplayCase {
    const char* name;
    std::function<void(MainForm&)> prepare; // brings the lesson's button on
    std::function<void(MainForm&)> play;
    std::function<void(MainForm&)> between; // done between the two runs
    long frames;
    std::vector<bool> shownAfter; // Référentiel Train, Interprétation, Réf. Train, Question
};

void PrintTo(const ReplayCase& c, std::ostream* os)
{
    *os << c.name;
}

class PlayedAgain : public LessonSteps, public ::testing::WithParamInterface<ReplayCase> {
protected:
    RunResult run()
    {
        RunResult r;
        TopicProbe probe;
        std::vector<bool> shownAtStart;
        probe.at(1, [&] {
            for (CommandButton* b : lessonButtons())
                shownAtStart.push_back(b->Visible());
        });
        GetParam().play(main);
        r.frames = probe.frames();
        r.picture = main.MainPicture.surface().image().copy();
        for (int i = 0; i <= 4; ++i) {
            r.captions.push_back(main.lblTimer(i).Caption());
            r.lefts.push_back(main.lblTimer(i).Left());
            r.tops.push_back(main.lblTimer(i).Top());
        }
        r.comment = main.lblComments.Caption();
        for (CommandButton* b : lessonButtons()) {
            r.buttonsShown.push_back(b->Visible());
            r.buttonLefts.push_back(b->Left());
        }
        // While the lesson runs only the buttons it shows itself are there.
        EXPECT_EQ(shownAtStart.size(), 4u);
        for (std::size_t i = 0; i < shownAtStart.size(); ++i)
            EXPECT_TRUE(!shownAtStart[i] || r.buttonsShown[i]) << "button " << i << " left over from before";
        return r;
    }
};

} // namespace

TEST_P(PlayedAgain, TheSameRunAndTheSameEnd)
{
    const ReplayCase& c = GetParam();
    if (c.prepare)
        c.prepare(main);
    const RunResult first = run();
    if (c.between)
        c.between(main);
    std::vector<double> buttonLefts;
    for (CommandButton* b : lessonButtons())
        buttonLefts.push_back(b->Left());
    const RunResult second = run();
    // "Interprétation" steps aside after the question, so that it covers no
    // other button, and comes back to the left end when the lesson shows it.
    if (second.buttonsShown[1])
        buttonLefts[1] = 120;

    EXPECT_EQ(first.frames, c.frames);
    EXPECT_EQ(second.frames, c.frames);
    EXPECT_TRUE(first.picture == second.picture) << "the last pictures differ";
    EXPECT_EQ(second.captions, first.captions);
    EXPECT_EQ(second.lefts, first.lefts);
    EXPECT_EQ(second.tops, first.tops);
    EXPECT_EQ(second.comment, first.comment);
    EXPECT_EQ(second.buttonsShown, c.shownAfter);
    EXPECT_EQ(second.buttonLefts, buttonLefts) << "buttons keep their places";
}

INSTANTIATE_TEST_SUITE_P(
    Lessons, PlayedAgain,
    ::testing::Values(
        // Started again after the whole button sequence: "Question" and
        // "Réf. Train" go until the sequence shows them again.
        ReplayCase{"TimeDilationAfterTheQuestion", nullptr, [](MainForm& m) { m.Menu2.Click(2); },
                   [](MainForm& m) {
                       click(m.cmdTimeDelation);
                       click(m.cmdQuestion);
                   },
                   1017,
                   {false, true, false, false}},
        ReplayCase{"TrainReferenceTwice", timeDilationThroughTheQuestion, [](MainForm& m) { click(m.cmdRefTrain); },
                   nullptr, 738, {false, false, true, true}},
        ReplayCase{"RelativeVelocityFromTheTrainTwice", [](MainForm& m) { m.Menu2.Click(0); },
                   [](MainForm& m) { click(m.cmdTrain); }, nullptr, 828, {true, false, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

struct ResetCase {
    const char* name;
    std::function<void(MainForm&)> previous;
    Color strip;
};

void PrintTo(const ResetCase& c, std::ostream* os)
{
    *os << c.name;
}

class StageReset : public LessonSteps, public ::testing::WithParamInterface<ResetCase> {};

} // namespace

// The rockets lesson neither draws nor places a label before its first frame,
// so what shows then is what the reset left.
TEST_P(StageReset, KeepsThePictureTheStripColourAndTheLabelPlaces)
{
    GetParam().previous(main);
    const QImage picture = main.MainPicture.surface().image().copy();
    std::vector<double> lefts, tops;
    std::vector<Color> colours;
    for (int i = 0; i <= 4; ++i) {
        lefts.push_back(main.lblTimer(i).Left());
        tops.push_back(main.lblTimer(i).Top());
        colours.push_back(main.lblTimer(i).BackColor());
    }

    TopicProbe probe;
    bool looked = false;
    probe.at(0, [&] {
        looked = true;
        EXPECT_TRUE(main.MainPicture.surface().image() == picture) << "the last picture stays";
        const DrawingSurface& strip = main.pictLabels.surface();
        EXPECT_EQ(strip.BackColor(), GetParam().strip);
        for (int row = 0; row < strip.pixelHeight(); row += 8)
            for (int column = 0; column < strip.pixelWidth(); column += 37)
                ASSERT_EQ(strip.pixel(column, row), GetParam().strip) << "strip cleared to its own colour";
        for (int i = 0; i <= 4; ++i) {
            SCOPED_TRACE(::testing::Message() << "lblTimer(" << i << ")");
            EXPECT_FALSE(main.lblTimer(i).Visible());
            EXPECT_EQ(main.lblTimer(i).Caption(), "");
            EXPECT_EQ(main.lblTimer(i).Left(), lefts[i]);
            EXPECT_EQ(main.lblTimer(i).Top(), tops[i]);
            EXPECT_EQ(main.lblTimer(i).BackColor(), colours[i]);
        }
        for (CommandButton* b : lessonButtons())
            EXPECT_FALSE(b->Visible()) << b->Caption().toStdString();
        EXPECT_TRUE(main.cmdQuit.Visible());
    });
    main.Menu3.Click(1);
    EXPECT_TRUE(looked);
}

INSTANTIATE_TEST_SUITE_P(After, StageReset,
                         ::testing::Values(ResetCase{"TimeDilation", [](MainForm& m) { m.Menu2.Click(2); }, Ground},
                                           ResetCase{"TrainReference", trainReference, PaleYellow}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

struct OverlayCase {
    const char* name;
    std::function<void(MainForm&)> play;
    long frame;
    std::vector<int> labels; // lblTimer indices that show in that frame
};

void PrintTo(const OverlayCase& c, std::ostream* os)
{
    *os << c.name;
}

class LabelsOverThePicture : public LessonSteps, public ::testing::WithParamInterface<OverlayCase> {};

} // namespace

// The sky and the interior view repaint the picture and recolour the strip
// every frame; the clock labels stay on top of both, each showing just as it
// draws by itself.
TEST_P(LabelsOverThePicture, StayOnTopOfTheRepaintedPicture)
{
    showWindow();
    const OverlayCase& c = GetParam();
    TopicProbe probe;
    bool looked = false;
    probe.at(c.frame, [&] {
        looked = true;
        for (int i : c.labels) {
            SCOPED_TRACE(::testing::Message() << "lblTimer(" << i << ") \"" << main.lblTimer(i).Caption().toStdString()
                                              << "\"");
            QLabel* label = main.lblTimer(i).widget();
            ASSERT_TRUE(label->isVisible());
            QWidget* view = label->parentWidget();
            const QImage shown = view->grab().toImage().copy(label->geometry());
            const QImage own = label->grab().toImage();
            EXPECT_TRUE(shown.convertToFormat(QImage::Format_RGB32) == own.convertToFormat(QImage::Format_RGB32));
            // The label does hide something of the picture under it.
            const QImage under = (view == main.MainPicture.host() ? main.MainPicture : main.pictLabels)
                                     .surface()
                                     .image()
                                     .copy(label->geometry());
            EXPECT_FALSE(under.convertToFormat(QImage::Format_RGB32) == own.convertToFormat(QImage::Format_RGB32));
        }
    });
    c.play(main);
    EXPECT_TRUE(looked);
}

INSTANTIATE_TEST_SUITE_P(
    Lessons, LabelsOverThePicture,
    ::testing::Values(
        // lblTimer(3) stands on the picture over clock B's guide line.
        OverlayCase{"SkyAndGround", [](MainForm& m) { m.Menu2.Click(2); }, 500, {0, 1, 2, 3}},
        // lblTimer(3) follows clock A across the yellow wall.
        OverlayCase{"InteriorView", trainReference, 500, {0, 1, 2, 3}}),
    [](const auto& info) { return std::string(info.param.name); });
