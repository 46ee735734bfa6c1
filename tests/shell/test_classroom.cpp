// Pause, single step, speed and zoom: the classroom controls
// change how a lesson is shown, never what it shows.
#include "Support.h"
#include "TopicProbe.h"

#include "platform/EventPump.h"
#include "shell/ClassroomMenus.h"
#include "shell/MainForm.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QTest>
#include <QGuiApplication>
#include <QImage>
#include <QMainWindow>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Drives the pause, step, speed, zoom and keyboard controls through their menu actions while real
// lessons play, and checks that frame counts, captions and pixels come out the same. Each test
// gets its own MainForm, but the EventPump is one shared instance. Choosing a lesson with Click
// returns only when the lesson has ended, so anything that must happen in the middle of it is
// registered on a TopicProbe beforehand or queued with a timer. The expectations after Click then
// look at the finished lesson.
class Classroom : public ::testing::Test {
protected:
    // The pump outlives the fixture, so a pause or a speed left behind by a failed test would
    // carry over into the next one. googletest calls this even after a failed ASSERT.
    void TearDown() override
    {
        EventPump& pump = EventPump::instance();
        pump.setPaused(false);
        pump.normalSpeed();
    }

    MainForm main;
    ClassroomMenus& menus() { return *main.classroom; }
    // copy() gives the result pixels of its own, so a picture kept for a later comparison does not
    // share its buffer with the surface.
    QImage picture() { return main.MainPicture.surface().image().copy(); }
};

} // namespace

TEST_F(Classroom, PauseHoldsTheFrameAndAStepAdvancesExactlyOne)
{
    TopicProbe probe;
    QImage atPause, afterStep;
    // The -1 start values make the test fail if the callbacks never run: framesAtPause would not
    // be 601, and -1 is not -1 + 1.
    long framesAtPause = -1, framesAfterStep = -1;
    QString captionAtPause;

    probe.at(600, [&] {
        menus().pauseAction()->trigger();
        // Runs while the pump waits, paused: nothing may have moved since.
        QTimer::singleShot(0, [&] {
            atPause = picture();
            framesAtPause = probe.frames();
            captionAtPause = main.lblTimer(0).Caption();
            // These 20 ms give a pump that ignores the pause time to draw. Only after the second
            // comparison is the single step asked for.
            QTimer::singleShot(20, [&] {
                EXPECT_EQ(picture(), atPause) << "no frame is drawn while paused";
                EXPECT_EQ(probe.frames(), framesAtPause);
                menus().stepAction()->trigger();
            });
        });
    });
    // Registered before the lesson starts, because Click does not return until it is over. The
    // zero timer fires once the pump waits again after the step, and the resume in it is what lets
    // the lesson run to its end.
    probe.at(601, [&] {
        QTimer::singleShot(0, [&] {
            afterStep = picture();
            framesAfterStep = probe.frames();
            menus().pauseAction()->trigger(); // resume
        });
    });
    main.Menu2.Click(1);

    EXPECT_EQ(framesAtPause, 601);
    // With the pause at 601 frames, the step must stop at 602.
    EXPECT_EQ(framesAfterStep, framesAtPause + 1);
    EXPECT_NE(afterStep, atPause) << "the step drew the next frame";
    EXPECT_EQ(captionAtPause, "");
    EXPECT_EQ(probe.frames(), 1365) << "pausing changes no frame of the lesson";
    EXPECT_EQ(main.lblTimer(0).Caption(), "2,0 s");
}

TEST_F(Classroom, ALessonChosenWhilePausedPlays)
{
    menus().pauseAction()->trigger();
    // Without a pause really in force, the checks below would pass and prove nothing.
    ASSERT_TRUE(EventPump::instance().paused());
    TopicProbe probe;
    main.Menu3.Click(1);
    EXPECT_EQ(probe.frames(), 224);
    EXPECT_FALSE(EventPump::instance().paused());
    // The menu's check mark has to follow the pump even though the action itself was not triggered
    // again.
    EXPECT_FALSE(menus().pauseAction()->isChecked());
}

TEST_F(Classroom, SpeedStepsShowInTheTitleAndLeaveTheFramesAlone)
{
    EventPump& pump = EventPump::instance();
    EXPECT_EQ(main.form.Caption(), "KESTRAVO");
    menus().fasterAction()->trigger();
    EXPECT_EQ(pump.speed(), 2.0);
    EXPECT_EQ(main.form.Caption(), "KESTRAVO — vitesse ×2");
    menus().fasterAction()->trigger();
    EXPECT_EQ(pump.speed(), 4.0);
    EXPECT_FALSE(menus().fasterAction()->isEnabled()) << "×4 is the fastest";
    // Back to 1 first, so that two halvings give 0.5 and then 0.25; from 4 they would only lead
    // back to 1.
    menus().normalSpeedAction()->trigger();
    menus().slowerAction()->trigger();
    menus().slowerAction()->trigger();
    EXPECT_EQ(pump.speed(), 0.25);
    EXPECT_FALSE(menus().slowerAction()->isEnabled());
    menus().pauseAction()->trigger();
    EXPECT_EQ(main.form.Caption(), "KESTRAVO — pause, vitesse ×¼");
    EXPECT_TRUE(menus().stepAction()->isEnabled());
    menus().pauseAction()->trigger();
    menus().normalSpeedAction()->trigger();
    EXPECT_EQ(main.form.Caption(), "KESTRAVO");
    EXPECT_TRUE(menus().stepAction()->isEnabled()) << "a step while playing pauses first";

    // Unpaced, the speed cannot change which frames a lesson draws.
    menus().slowerAction()->trigger();
    TopicProbe probe;
    main.Menu2.Click(1);
    // The same total and final caption as in the pause test, here at half speed.
    EXPECT_EQ(probe.frames(), 1365);
    EXPECT_EQ(main.lblTimer(0).Caption(), "2,0 s");
}

TEST_F(Classroom, ZoomKeepsUnitsAndCaptionsAndGivesTheSamePixelsBack)
{
    main.Menu2.Click(2); // time dilation: labels on both surfaces
    const QImage before = picture();
    struct Place {
        double left, top, width;
        QString caption;
    };
    std::vector<Place> labels;
    for (int i = 0; i <= 3; ++i)
        labels.push_back({main.lblTimer(i).Left(), main.lblTimer(i).Top(), main.lblTimer(i).Width(),
                          main.lblTimer(i).Caption()});
    // Left() is in layout units, which zoom must not change; the widget's x is in real pixels,
    // which it must.
    const int labelPixelX = main.lblTimer(3).widget()->x();

    menus().setZoom(2.0);
    const QImage zoomed = picture();
    EXPECT_EQ(zoomed.size(), before.size() * 2);
    EXPECT_EQ(main.MainPicture.surface().ScaleWidth(), 777);
    EXPECT_EQ(main.MainPicture.surface().ScaleHeight(), -380);
    // scaled() with its defaults only repeats pixels, so a picture merely stretched would equal
    // it.
    EXPECT_NE(zoomed, before.scaled(before.size() * 2)) << "drawn again at the larger size, not enlarged";
    // The same point is read from both pictures: pixel() takes design coordinates at any zoom,
    // while before is indexed directly.
    for (QPoint p : {QPoint(300, 5), QPoint(300, 150), QPoint(300, 300)}) // sky and ground
        EXPECT_EQ(main.MainPicture.surface().pixel(p.x(), p.y()), Color::fromArgb(before.pixel(p))) << p.y();
    for (int i = 0; i <= 3; ++i) {
        EXPECT_DOUBLE_EQ(main.lblTimer(i).Left(), labels[size_t(i)].left) << i;
        EXPECT_DOUBLE_EQ(main.lblTimer(i).Top(), labels[size_t(i)].top) << i;
        EXPECT_DOUBLE_EQ(main.lblTimer(i).Width(), labels[size_t(i)].width) << i;
        EXPECT_EQ(main.lblTimer(i).Caption(), labels[size_t(i)].caption) << i;
    }
    EXPECT_EQ(main.lblTimer(3).widget()->x(), 2 * labelPixelX) << "the label moved with the picture";
    // 15 layout units make one design pixel: 1335 / 15 = 89, so 178 pixels at zoom 2.
    EXPECT_EQ(main.cmdQuit.widget()->width(), 2 * (1335 / 15));
    EXPECT_DOUBLE_EQ(main.cmdQuit.Left(), 10200);

    menus().zoomOut();
    EXPECT_DOUBLE_EQ(menus().zoom(), 1.75);
    menus().originalSizeAction()->trigger();
    EXPECT_EQ(picture(), before) << "back at the design size, pixel for pixel";
    EXPECT_EQ(main.MainFrame.host()->x(), static_cast<int>(std::lround(main.MainFrame.Left() / 15)));
}

TEST_F(Classroom, FitToWindowUsesTheWholeInnerArea)
{
    main.form.host()->resize(1554, 1200);
    menus().fitAction()->trigger();
    // The smaller ratio wins: the width allows 2.0 and the height about 2.17, so 1200 - 2 * 553 =
    // 94 pixels of height are left over.
    EXPECT_DOUBLE_EQ(menus().zoom(), 2.0) << "1554 / 777 wide, 1200 / 553 high";
    EXPECT_EQ(main.MainFrame.host()->width(), 1554);
    EXPECT_EQ(main.MainFrame.host()->x(), 0);
    EXPECT_GE(main.MainFrame.host()->y(), 0);
}

TEST_F(Classroom, ScreenReadersHearWhatThePicturesAndTheCommentShow)
{
    auto spoken = [](QWidget* w, QAccessible::Text t) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        return iface ? iface->text(t) : QString();
    };
    EXPECT_EQ(spoken(main.MainPicture.host(), QAccessible::Name), "Animation de la leçon");
    EXPECT_EQ(spoken(main.pictLabels.host(), QAccessible::Name), "Lectures des horloges");

    // At a lesson's end the animation's description names the lesson, the
    // frame it ends on and the readings.
    main.Menu3.Click(0);
    EXPECT_TRUE(spoken(main.MainPicture.host(), QAccessible::Description).startsWith("Cas non relativiste, image "));
    EXPECT_TRUE(spoken(main.lblComments.widget(), QAccessible::Name).startsWith("Cas non relativiste:"));

    main.Menu2.Click(1);
    const QString ended = spoken(main.MainPicture.host(), QAccessible::Description);
    EXPECT_TRUE(ended.startsWith("Mesure d'une longueur en mouvement, image 1365 sur 1365")) << ended.toStdString();
    EXPECT_TRUE(ended.endsWith(". Horloge : 2,0 s")) << ended.toStdString();
    // The reading with the clock it belongs to; the screen shows "2,0 s".
    EXPECT_EQ(spoken(main.lblTimer(0).widget(), QAccessible::Name), "Horloge : 2,0 s");
    EXPECT_FALSE(spoken(main.lblComments.widget(), QAccessible::Name).contains(QChar(13)));
}

TEST_F(Classroom, TheKeyboardReachesAndPressesTheLessonButtons)
{
    main.Show();
    // Focus changes and the hasFocus() checks below depend on the window being active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.form.window()));
    main.Menu2.Click(2);

    // Tab from the picture: QUIT, the strip, then the one lesson button shown.
    main.MainPicture.host()->setFocus();
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(main.cmdTimeDelation.widget()->hasFocus());
    QTest::keyClick(main.cmdTimeDelation.widget(), Qt::Key_Return);
    EXPECT_TRUE(main.lblComments.Caption().startsWith("Le temps impropre"));
    // keyClick delivers to the widget it is given, focused or not, so the focus needs a check of
    // its own.
    ASSERT_TRUE(main.cmdQuestion.widget()->hasFocus()) << "the lesson moves the focus on";
    // Space presses the focused button, as everywhere else.
    QTest::keyClick(main.cmdQuestion.widget(), Qt::Key_Space);
    EXPECT_TRUE(main.lblComments.Caption().startsWith("Quel temps")) << "Space did not press the button";
    EXPECT_TRUE(main.cmdRefTrain.Visible());
    // Space must press the button without also toggling the pause.
    EXPECT_FALSE(EventPump::instance().paused());

    // The pause has keys of its own: P and Pause, wherever the focus is.
    QTest::keyClick(main.cmdRefTrain.widget(), Qt::Key_P);
    EXPECT_TRUE(EventPump::instance().paused());
    // The second key goes to another widget and ends the pause the first one began, so both keys
    // work the same toggle.
    QTest::keyClick(main.MainPicture.host(), Qt::Key_Pause);
    EXPECT_FALSE(EventPump::instance().paused());
}
