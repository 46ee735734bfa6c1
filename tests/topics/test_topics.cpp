// The five lessons played through the real command table, stopped at the
// frames where something happens.
#include "Support.h"
#include "TopicProbe.h"

#include "platform/EventPump.h"
#include "shell/MainForm.h"

#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The two lesson grounds checked below: Ground shows through the middle of a ring clock and behind
// the labels in the first lesson, and PaleYellow takes its place in the views from the train.
const Color Magenta(255, 0, 255);
const Color Ground(100, 255, 100);
const Color PaleYellow(255, 255, 150);

// The failed assertion leaves only this function, not the test that called it. The click is
// delivered before mouseClick returns, so a lesson started by the button has played all its frames
// when the caller goes on.
void click(CommandButton& button)
{
    ASSERT_TRUE(button.Visible());
    QTest::mouseClick(button.widget(), Qt::LeftButton);
}

// The framework builds a new fixture for each test, so every lesson starts from a fresh form with
// no buttons or captions left by an earlier test.
class Lessons : public ::testing::Test {
protected:
    MainForm main;
    // Returns a reference to the live surface, so a call made inside a probe callback reads the
    // pixels as they stand at that frame.
    DrawingSurface& picture() { return main.MainPicture.surface(); }
    QString caption(int i) { return main.lblTimer(i).Caption(); }
};

} // namespace

TEST_F(Lessons, RelativeVelocityFromTheRails)
{
    // The probe and its callbacks must be in place before the menu click: the click plays the
    // whole lesson and returns only after the last frame.
    TopicProbe probe;
    // A stops when the front (x0 + 4L, about x0 + 347) reaches x 60, B at x 717.
    probe.at(213, [&] {
        EXPECT_EQ(caption(0), "");
        EXPECT_TRUE(faceFilled(picture(), 60, 20, 90 - 213));
    });
    // The front moves one pixel a frame: it reaches x 60 at frame 214, and 717 - 60 = 657 frames
    // later, at 871, it reaches x 717. Checking the frame before as well pins each stop to exactly
    // one frame.
    probe.at(214, [&] {
        EXPECT_EQ(caption(0), "10 s");
        EXPECT_EQ(faceSample(picture(), 60, 20, 90 - 214), Ground) << "a stopped clock is a ring";
        EXPECT_EQ(caption(1), "");
        EXPECT_TRUE(faceFilled(picture(), 717, 20, 90 - 214));
    });
    // Still blank one frame before B stops, so B's reading cannot have been written early, for
    // instance together with A's.
    probe.at(870, [&] { EXPECT_EQ(caption(1), ""); });
    probe.at(871, [&] {
        EXPECT_EQ(caption(1), "20 s");
        EXPECT_EQ(faceSample(picture(), 717, 20, 90 - 871), Ground);
        EXPECT_EQ(caption(2), "1 km");
        EXPECT_TRUE(main.lblComments.Caption().startsWith("Mesure de la vitesse relative"));
    });
    main.Menu2.Click(0);

    // From here on the final state is checked, after all frames have been shown.
    EXPECT_EQ(probe.frames(), 1365);
    EXPECT_EQ(main.lblComments.Caption(), "V = 1000 m / (20 - 10) s  =  100 m/s");
    EXPECT_TRUE(main.cmdTrain.Visible());
    for (int i = 0; i <= 2; ++i) {
        EXPECT_TRUE(main.lblTimer(i).Visible());
        EXPECT_EQ(main.lblTimer(i).BackColor(), Ground);
    }
    EXPECT_FALSE(main.lblTimer(3).Visible());
    EXPECT_FALSE(main.lblTimer(4).Visible());
    EXPECT_EQ(main.lblTimer(0).Left(), 60);
    EXPECT_EQ(main.lblTimer(1).Left(), 717);
    EXPECT_EQ(main.pictLabels.surface().pixel(5, 16), Ground);
}

TEST_F(Lessons, RelativeVelocityFromTheTrain)
{
    // This first lesson is what makes cmdTrain visible, which click() requires. The probe is
    // created after it, so its frames are not counted: 828 below belongs to the second lesson
    // alone.
    main.Menu2.Click(0);
    TopicProbe probe;
    // The post starts at 827 and moves left by one a frame: B (717) first, then A (60).
    probe.at(109, [&] { EXPECT_EQ(caption(1), ""); });
    // 827 - 110 = 717, so the post is at B on this frame; 827 - 767 = 60 gives A's frame in the
    // same way. The run ends with the post at x 0, on frame 827, the 828th.
    probe.at(110, [&] {
        EXPECT_EQ(caption(1), "1 s");
        EXPECT_EQ(caption(0), "");
        EXPECT_EQ(caption(2), "100 m");
        // The button is hidden while its own lesson plays and comes back at the end, as checked
        // after the click.
        EXPECT_FALSE(main.cmdTrain.Visible());
    });
    probe.at(766, [&] { EXPECT_EQ(caption(0), ""); });
    probe.at(767, [&] {
        EXPECT_EQ(caption(0), "2 s");
        // The post is at x 60 here and the pixel sampled is three to its right, so black proves
        // that the post was painted after A's clock.
        EXPECT_EQ(picture().colorAt(63, 200), Color(0, 0, 0)) << "the post stands in front of A";
    });
    click(main.cmdTrain);

    EXPECT_EQ(probe.frames(), 828);
    EXPECT_EQ(main.lblComments.Caption(), "V = 100 m / (2 - 1) s  =  100 m/s");
    EXPECT_TRUE(main.cmdTrain.Visible());
    for (int i = 0; i <= 2; ++i)
        EXPECT_EQ(main.lblTimer(i).BackColor(), PaleYellow);
    EXPECT_EQ(main.pictLabels.surface().pixel(5, 16), PaleYellow);
    EXPECT_EQ(picture().BackColor(), PaleYellow);
}

TEST_F(Lessons, MovingLength)
{
    // The front needs 388 - 60 = 328 frames more than to reach A in the first lesson: 214 + 328 =
    // 542, the frame on which this clock starts.
    TopicProbe probe;
    // The clock at 388 waits (filled face), runs from frame 542 (ring), stops on 908.
    probe.at(0, [&] {
        EXPECT_TRUE(main.lblTimer(0).Visible());
        EXPECT_EQ(main.lblTimer(0).Left(), 388);
        EXPECT_EQ(main.lblComments.Caption().left(35), "Mesure d'une longueur en mouvement.");
    });
    probe.at(541, [&] { EXPECT_TRUE(faceFilled(picture(), 388, 20, 90)); });
    // The clock's last argument falls by one a frame once it runs: 89 at frame 542, then 90 - 366
    // at frame 907.
    probe.at(542, [&] {
        EXPECT_FALSE(faceFilled(picture(), 388, 20, 89));
        EXPECT_EQ(caption(0), "");
    });
    probe.at(907, [&] {
        EXPECT_FALSE(faceFilled(picture(), 388, 20, 90 - 366));
        EXPECT_EQ(caption(0), "");
    });
    // The same value as at frame 907: the clock has stopped, so its face is filled again without
    // the hand moving on.
    probe.at(908, [&] {
        EXPECT_TRUE(faceFilled(picture(), 388, 20, 90 - 366));
        EXPECT_EQ(caption(0), "2,0 s");
    });
    main.Menu2.Click(1);

    EXPECT_EQ(probe.frames(), 1365);
    EXPECT_EQ(main.lblComments.Caption(), "Longueur du train en mouvement: 100 m/s * 2,0 s = 200 m");
    EXPECT_EQ(caption(0), "2,0 s");
    for (int i = 1; i <= 4; ++i)
        EXPECT_FALSE(main.lblTimer(i).Visible());
    // Pointers are listed so that the loop asks the form's own buttons.
    for (CommandButton* b : {&main.cmdTrain, &main.cmdTimeDelation, &main.cmdRefTrain, &main.cmdQuestion})
        EXPECT_FALSE(b->Visible());
}

TEST_F(Lessons, TimeDilationAndItsButtons)
{
    TopicProbe probe;
    // Here the filling goes the other way from the moving-length lesson: the station clocks are
    // rings until the first event and filled from it on.
    probe.at(359, [&] {
        EXPECT_FALSE(faceFilled(picture(), 60, 20, 90)) << "stopped before the first event";
        EXPECT_EQ(caption(0), "A");
        EXPECT_EQ(caption(1), "B");
        EXPECT_EQ(caption(2), "x/c = 4 s");
        EXPECT_TRUE(main.lblTimer(3).Visible());
        EXPECT_EQ(caption(3), "");
    });
    // Both clocks start on the same frame with the same value, which is what makes their later
    // readings comparable.
    probe.at(360, [&] {
        EXPECT_TRUE(faceFilled(picture(), 60, 20, 90));
        EXPECT_TRUE(faceFilled(picture(), 717, 20, 90));
    });
    main.Menu2.Click(2);

    // The train clock goes from A to B in 717 - 60 = 657 frames, and 360 + 657 = 1017.
    EXPECT_EQ(probe.frames(), 1017);
    EXPECT_EQ(caption(0), "A 5 s");
    EXPECT_EQ(caption(1), "B 5 s");
    // The readings agree with the interval: 5 s between the events and x/c = 4 s give 3 s on the
    // train, since 25 - 16 = 9.
    EXPECT_EQ(caption(3), "3 s");
    EXPECT_EQ(main.lblTimer(3).Left(), 717);
    EXPECT_EQ(main.lblTimer(3).Top(), 120);
    EXPECT_EQ(picture().colorAt(717, 199), Color(0, 0, 0)) << "the train clock's rim, drawn at x 717, y 180";
    // 328.5 is half of the 657 frames of the crossing, so this clock turns by half a step a frame
    // where the other clocks turn by one.
    EXPECT_FALSE(faceFilled(picture(), 717, 180, 90 - 328.5));
    EXPECT_TRUE(main.lblComments.Caption().startsWith("Nous observons deux événements"));
    EXPECT_TRUE(main.cmdTimeDelation.Visible());
    EXPECT_FALSE(main.cmdQuestion.Visible());

    // A widget in a window that is not shown cannot hold the focus, so the form is shown and
    // exposed before the clicks whose focus changes are checked.
    main.form.SetVisible(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.form.window()));
    click(main.cmdTimeDelation);
    EXPECT_TRUE(main.lblComments.Caption().startsWith("Le temps impropre (5s)"));
    EXPECT_TRUE(main.cmdQuestion.Visible());
    EXPECT_EQ(main.cmdQuestion.Left(), 50);
    // The place is already set although the button stays hidden until cmdQuestion is clicked.
    EXPECT_EQ(main.cmdRefTrain.Left(), 2465);
    EXPECT_FALSE(main.cmdRefTrain.Visible());
    EXPECT_TRUE(main.cmdQuestion.widget()->hasFocus());

    click(main.cmdQuestion);
    EXPECT_TRUE(main.lblComments.Caption().startsWith("Quel temps indique l'horloge A"));
    EXPECT_TRUE(main.cmdRefTrain.Visible());
    EXPECT_TRUE(main.cmdRefTrain.widget()->hasFocus());
    EXPECT_TRUE(main.cmdTimeDelation.Visible());
}

TEST_F(Lessons, TrainReference)
{
    // cmdRefTrain appears only at the end of this chain: the lesson shows cmdTimeDelation, which
    // shows cmdQuestion, which shows cmdRefTrain. The probe comes after it so that it counts only
    // the lesson under test.
    main.Menu2.Click(2);
    QTest::mouseClick(main.cmdTimeDelation.widget(), Qt::LeftButton);
    QTest::mouseClick(main.cmdQuestion.widget(), Qt::LeftButton);

    TopicProbe probe;
    probe.at(107, [&] { EXPECT_EQ(main.lblTimer(3).Left(), 827) << "A not yet in the picture"; });
    // The label waits at 827, then jumps to its clock's place and follows it: 827 - 108 = 719. B's
    // label does the same from 1427 at frame 698: 1427 - 698 = 729.
    probe.at(108, [&] {
        EXPECT_EQ(main.lblTimer(3).Left(), 719);
        EXPECT_EQ(picture().colorAt(719, 135 + 19), Color(0, 0, 0)) << "A's rim";
        EXPECT_FALSE(faceFilled(picture(), 90, 20, 90));
    });
    probe.at(137, [&] { EXPECT_FALSE(faceFilled(picture(), 690, 20, 90)); });
    // Bill's and Bob's clocks start together at frame 138. The lesson then lasts 738 - 138 = 600
    // frames, the distance from 90 to 690.
    probe.at(138, [&] {
        EXPECT_TRUE(faceFilled(picture(), 90, 20, 88));
        EXPECT_TRUE(faceFilled(picture(), 690, 20, 88));
    });
    probe.at(697, [&] { EXPECT_EQ(main.lblTimer(4).Left(), 1427); });
    probe.at(698, [&] { EXPECT_EQ(main.lblTimer(4).Left(), 729); });
    // This is the last frame. A has no reading on it yet, though it has one after the click
    // returns, so that caption is written once the animation is over.
    probe.at(737, [&] {
        EXPECT_EQ(caption(0), "Bill 3 s");
        EXPECT_EQ(caption(1), "Bob 3 s");
        EXPECT_EQ(caption(3), "A");
    });
    click(main.cmdRefTrain);

    EXPECT_EQ(probe.frames(), 738);
    // 827 - 738 = 89 and 1427 - 738 = 689: the labels end one pixel beyond their places on the
    // last frame.
    EXPECT_EQ(main.lblTimer(3).Left(), 89);
    EXPECT_EQ(main.lblTimer(4).Left(), 689);
    EXPECT_EQ(caption(0), "Bill 3 s");
    EXPECT_EQ(caption(1), "Bob 3 s");
    EXPECT_EQ(caption(2), "x/c = 2,4 s");
    // The same relation as in the lesson before, with 3 s and x/c = 2,4 s: 9 - 5,76 = 3,24, which
    // is 1,8 squared.
    EXPECT_EQ(caption(3), "A 1,8 s");
    EXPECT_EQ(caption(4), "B 5 s");
    EXPECT_TRUE(main.lblComments.Caption().startsWith("Bob et Bill peuvent"));
    for (int i = 0; i <= 4; ++i)
        EXPECT_EQ(main.lblTimer(i).BackColor(), PaleYellow);
    EXPECT_TRUE(main.cmdRefTrain.Visible());
    EXPECT_TRUE(main.cmdQuestion.Visible());
    EXPECT_EQ(main.cmdQuestion.Left(), 50);
    EXPECT_EQ(main.cmdRefTrain.Left(), 2465);
    // Observers stand beside Bill and Bob: the head of Bill's at (59, 60).
    EXPECT_EQ(picture().colorAt(59, 60), Color(100, 100, 100));
}

namespace {

// One row of the table at the end of the tests. lastFrame is compared with the probe's count of
// frames, so it is the length of the run.
struct SignalCase {
    const char* name;
    int index;
    long firstSignalFrame; // first frame that draws the dots
    long lastFrame;
};

// GoogleTest finds this overload through the parameter's namespace and prints the case's name in
// failure messages rather than its raw bytes.
void PrintTo(const SignalCase& c, std::ostream* os)
{
    *os << c.name;
}

// Lessons already derives from Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class Simultaneity : public Lessons, public ::testing::WithParamInterface<SignalCase> {};

// A red dot with a blue rim somewhere on the row of the rockets.
bool signalDrawn(const DrawingSurface& s)
{
    // One red pixel is enough, and the whole row is scanned because the dots move with the frames.
    for (int x = 0; x < 777; ++x)
        if (s.colorAt(x, 200) == Color(255, 0, 0))
            return true;
    return false;
}

} // namespace

TEST_P(Simultaneity, SignalsAndLastFrame)
{
    const SignalCase& c = GetParam();
    TopicProbe probe;
    // RocketsFrame draws its signal from frame 1, so no earlier frame is checked for it. For the
    // others the frame just before must have no red pixel, which makes 751 the exact start.
    if (c.firstSignalFrame > 1)
        probe.at(c.firstSignalFrame - 1, [&] { EXPECT_FALSE(signalDrawn(picture())); });
    probe.at(c.firstSignalFrame, [&] { EXPECT_TRUE(signalDrawn(picture())); });
    main.Menu3.Click(c.index);
    EXPECT_EQ(probe.frames(), c.lastFrame);
    EXPECT_TRUE(signalDrawn(picture()));
    EXPECT_TRUE(main.lblComments.Visible());
    EXPECT_TRUE(main.lblComments.Caption().startsWith("Cas "));
}

// The last argument turns each name into the test's suffix, so names must be unique and hold only
// letters, digits and underscores. The first two cases both run 223 frames past the first signal
// (974 - 751 and 224 - 1); the laboratory case runs 399.
INSTANTIATE_TEST_SUITE_P(Cases, Simultaneity,
                         ::testing::Values(SignalCase{"NonRelativistic", 0, 751, 974},
                                           SignalCase{"RocketsFrame", 1, 1, 224},
                                           SignalCase{"LaboratoryFrame", 2, 751, 1150}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Lessons, RocketsClearToTheInteriorViewColourOnceOneWasDrawn)
{
    main.Menu3.Click(1);
    EXPECT_EQ(picture().colorAt(5, 5), Color(255, 255, 200));
    // This lesson is played only to bring up cmdTrain, whose view from the train changes the
    // colour that the rockets clear to afterwards.
    main.Menu2.Click(0);
    QTest::mouseClick(main.cmdTrain.widget(), Qt::LeftButton);
    main.Menu3.Click(1);
    EXPECT_EQ(picture().colorAt(5, 5), PaleYellow);
}

TEST_F(Lessons, ALessonStartedInsideAnotherPlaysThenTheFirstResumes)
{
    TopicProbe probe;
    bool nestedDone = false;
    // The callback runs while the outer lesson is waiting between frames, so this click plays the
    // nested lesson to its end before the outer one can go on.
    probe.at(100, [&] {
        main.Menu2.Click(2); // time dilation, 1017 frames, inside frame 101's pump
        nestedDone = true;
        EXPECT_EQ(caption(0), "A 5 s");
    });
    main.Menu2.Click(1);
    EXPECT_TRUE(nestedDone);
    // The frame that took the click shows again when the first lesson resumes.
    EXPECT_EQ(probe.frames(), 1365 + 1 + 1017);
    // The moving-length run went on from where it was and ended as usual,
    // with its own label places and no button of the nested lesson.
    EXPECT_EQ(main.lblComments.Caption(), "Longueur du train en mouvement: 100 m/s * 2,0 s = 200 m");
    // Caption, place and hidden button were all changed by the nested lesson, so these checks show
    // that the outer run restores its own.
    EXPECT_EQ(caption(0), "2,0 s");
    EXPECT_EQ(main.lblTimer(0).Left(), 388);
    EXPECT_FALSE(main.cmdTimeDelation.Visible());
}

TEST_F(Lessons, TheSameLessonRestartedDuringItself)
{
    TopicProbe probe;
    int restarts = 0;
    // The probe keeps counting through the inner run, and the callback fires once, so the restart
    // does not restart itself again.
    probe.at(50, [&] {
        ++restarts;
        main.Menu2.Click(1);
    });
    main.Menu2.Click(1);
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(probe.frames(), 2 * 1365 + 1); // the interrupted run shows frame 50 again
    EXPECT_EQ(main.lblComments.Caption(), "Longueur du train en mouvement: 100 m/s * 2,0 s = 200 m");
}

TEST_F(Lessons, NestingStopsAtABoundAndEveryLessonStillEnds)
{
    // The pump is shared by the whole process and its count includes earlier tests, so only the
    // difference from this base is used.
    const long base = EventPump::instance().framesDrawn();
    int attempts = 0, deepest = 0;
    // The hook starts a lesson on every frame, nested ones included, until 40 attempts are made.
    // Refused starts count as attempts too, and the limit is what lets the test end.
    EventPump::instance().setFrameHook([&](long) {
        deepest = std::max(deepest, main.lessonDepth());
        if (attempts < 40) {
            ++attempts;
            main.Menu3.Click(1); // 224 frames each, started from inside the running one
        }
    });
    main.Menu3.Click(1);
    // The hook holds references to this test's locals and must be removed before they go out of
    // scope.
    EventPump::instance().setFrameHook(nullptr);

    const long frames = EventPump::instance().framesDrawn() - base;
    EXPECT_EQ(deepest, MainForm::MaxNestedLessons);
    EXPECT_EQ(attempts, 40);
    // A run of the lesson adds 224 frames, so a remainder would mean that one was cut short. Had
    // all starts been accepted there would be 41 runs, the outer one and 40 nested.
    EXPECT_EQ(frames % 224, 0) << "every lesson that started played all its frames";
    EXPECT_LT(frames / 224, 1 + attempts) << "some starts were refused";
    EXPECT_EQ(main.lessonDepth(), 0);
}
