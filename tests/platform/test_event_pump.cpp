// The event pump: a command found by a pump runs inside that frame, pause and
// single step, paced frames that keep answering, and Quit (in a child process).
#include "ChildProcess.h"
#include "PumpRescue.h"

#include "platform/CommandButton.h"
#include "platform/EventPump.h"
#include "platform/Form.h"

#include <QApplication>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const DesignFont ButtonFont{};

// A window with one button, as a lesson's command button.
struct ButtonWindow {
    Form form{QStringLiteral("pump"), 3000, 1500};
    CommandButton button{form, QStringLiteral("Go"), 300, 300, 1500, 435, ButtonFont};

    ButtonWindow()
    {
        form.SetVisible(true);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.window()));
    }
    ~ButtonWindow() { form.SetVisible(false); }

    // Posts a press and a release over the button to the window, as the window
    // system queues them: they are handled by the next pump, not here.
    void postClick()
    {
        QWindow* window = form.window()->windowHandle();
        const QPoint local = button.widget()->mapTo(form.window(), button.widget()->rect().center());
        const QPointF global = window->mapToGlobal(local);
        QCoreApplication::postEvent(window, new QMouseEvent(QEvent::MouseButtonPress, local, global,
                                                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(window, new QMouseEvent(QEvent::MouseButtonRelease, local, global,
                                                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    }
};

class Pump : public ::testing::Test {
protected:
    EventPump& pump = EventPump::instance();
    void TearDown() override
    {
        pump.setFrameHook(nullptr);
        pump.setPaused(false);
        pump.setPaced(false);
    }
};

} // namespace

TEST_F(Pump, ClickRunsItsCommandInsideTheFrameThatFindsIt)
{
    ButtonWindow w;
    std::vector<std::string> log;
    int outerFrame = -1; // the frame of the outer loop whose pump is running

    // The command runs a loop of its own, as a lesson started from a button.
    w.button.onClick([&] {
        log.push_back("command in outer frame " + std::to_string(outerFrame));
        double position = 0;
        for (int frame = 0; frame < 4; ++frame) {
            position += 10;
            PumpEvents();
            log.push_back("inner " + std::to_string(frame) + " at " + std::to_string(int(position)));
        }
        log.push_back("command done");
    });
    const int clickAt = 3;
    bool posted = false;
    pump.setFrameHook([&](long) {
        if (outerFrame == clickAt && !posted) {
            posted = true;
            w.postClick();
        }
    });

    double position = 0; // the outer loop's own state
    for (int frame = 0; frame < 6; ++frame) {
        position += 1;
        outerFrame = frame;
        PumpEvents();
        outerFrame = -1;
        log.push_back("outer " + std::to_string(frame) + " at " + std::to_string(int(position)));
    }

    const std::vector<std::string> expected = {
        "outer 0 at 1", "outer 1 at 2", "outer 2 at 3",
        "command in outer frame 3",
        "inner 0 at 10", "inner 1 at 20", "inner 2 at 30", "inner 3 at 40",
        "command done",
        "outer 3 at 4", "outer 4 at 5", "outer 5 at 6",
    };
    EXPECT_EQ(log, expected);
}

TEST_F(Pump, PausedPumpWaitsForAStepAndAStepLetsOneFrameThrough)
{
    std::vector<std::string> log;
    PumpRescue rescue(log);

    pump.setPaused(true);
    ASSERT_TRUE(pump.paused());
    // The events come a little later than what a single pass of the pump
    // handles, so a pump that ignored the pause would return first.
    QTimer::singleShot(20, [&] {
        log.push_back("step");
        pump.step();
        QTimer::singleShot(20, [&] {
            log.push_back("second step");
            pump.step();
            pump.step(); // twice before the frame: still one frame
            QTimer::singleShot(20, [&] {
                log.push_back("resume");
                pump.setPaused(false);
            });
        });
    });
    for (int frame = 0; frame < 3; ++frame) {
        PumpEvents();
        log.push_back("frame " + std::to_string(frame));
    }
    PumpEvents(); // running again: no waiting
    log.push_back("frame 3");
    rescue.stop();

    const std::vector<std::string> expected = {"step", "frame 0", "second step", "frame 1",
                                               "resume", "frame 2", "frame 3"};
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(pump.paused());
}

TEST_F(Pump, AStepWhileRunningIsNotSavedForLater)
{
    std::vector<std::string> log;
    PumpRescue rescue(log);

    pump.step(); // not paused: nothing to let through
    pump.setPaused(true);
    QTimer::singleShot(20, [&] {
        log.push_back("resume");
        pump.setPaused(false);
    });
    PumpEvents();
    log.push_back("frame");
    rescue.stop();
    EXPECT_EQ(log, (std::vector<std::string>{"resume", "frame"}));
}

TEST_F(Pump, CommandsRunWhilePaused)
{
    ButtonWindow w;
    std::vector<std::string> log;
    w.button.onClick([&] {
        log.push_back("command");
        pump.setPaused(false);
    });
    PumpRescue rescue(log);

    pump.setPaused(true);
    QTimer::singleShot(20, [&] { w.postClick(); });
    PumpEvents();
    log.push_back("frame");
    rescue.stop();
    EXPECT_EQ(log, (std::vector<std::string>{"command", "frame"}));
}

TEST_F(Pump, PacedFrameKeepsAnsweringWhileItWaits)
{
    // A frame lasts 1/60 s at normal speed; a timer due after 1 ms fires
    // while the pump waits for the frame's time, so before the pump returns.
    pump.setPaced(true);
    pump.normalSpeed();
    PumpEvents(); // starts the beat
    bool fired = false;
    QTimer::singleShot(1, Qt::PreciseTimer, [&] { fired = true; });
    PumpEvents();
    EXPECT_TRUE(fired);
}

// ---- Quit (child processes) ----

// Lessons started from the event loop, the inner one from a button clicked
// in the outer one's fourth frame; Quit comes from the inner one's third. The
// program must leave its event loop normally, and no frame of either lesson,
// nor their code after the loop, may run after Quit.
TEST(PumpChild, DISABLED_QuitFromANestedCommand)
{
    if (!child::isChild("QuitFromANestedCommand"))
        GTEST_SKIP() << "runs in a child process";
    EventPump& pump = EventPump::instance();
    ButtonWindow w;
    w.button.onClick([&] {
        child::mark("command");
        const bool finished = pump.runLesson([] {
            for (int frame = 0; frame < 10; ++frame) {
                child::mark("inner " + std::to_string(frame));
                if (frame == 2)
                    QTimer::singleShot(0, [] { Quit(); });
                PumpEvents();
            }
            child::mark("inner done");
        });
        child::mark(finished ? "inner finished" : "inner abandoned");
    });
    int outerFrame = -1;
    bool posted = false;
    pump.setFrameHook([&](long) {
        if (pump.quitting())
            child::mark("frame after quit");
        if (outerFrame == 3 && !posted) {
            posted = true;
            w.postClick();
        }
    });
    QTimer::singleShot(0, [&] {
        const bool finished = pump.runLesson([&] {
            for (int frame = 0; frame < 10; ++frame) {
                outerFrame = frame;
                child::mark("outer " + std::to_string(frame));
                PumpEvents();
                outerFrame = -1;
            }
            child::mark("after the loop");
        });
        child::mark(finished ? "outer finished" : "outer abandoned");
    });
    QApplication::exec();
    child::mark("event loop ended");
}

TEST(PumpEnds, QuitDuringANestedLoopUnwindsBothAndLeavesTheEventLoop)
{
    const child::Result r = child::run("PumpChild", "QuitFromANestedCommand");
    ASSERT_TRUE(r.exitedCleanly()) << r.output.toStdString();
    const QStringList expected = {"outer 0", "outer 1", "outer 2", "outer 3", "command",
                                  "inner 0", "inner 1", "inner 2", "inner abandoned",
                                  "outer abandoned", "event loop ended"};
    EXPECT_EQ(r.markers, expected) << r.output.toStdString();
}

TEST_F(Pump, AnAbandonedLessonUnwindsToItsRunAndTheOuterOneGoesOn)
{
    std::vector<std::string> log;
    bool innerFinished = true;
    const bool outerFinished = pump.runLesson([&] {
        for (int frame = 0; frame < 3; ++frame) {
            PumpEvents();
            log.push_back("outer " + std::to_string(frame));
            if (frame == 1) {
                innerFinished = pump.runLesson([&] {
                    for (int inner = 0; inner < 5; ++inner) {
                        if (inner == 2)
                            pump.abandonFrom(pump.depth()); // as a command in its pump would
                        PumpEvents();
                        log.push_back("inner " + std::to_string(inner));
                    }
                });
                log.push_back("depth " + std::to_string(pump.depth()));
            }
        }
    });
    EXPECT_TRUE(outerFinished);
    EXPECT_FALSE(innerFinished);
    EXPECT_FALSE(pump.abandoning()) << "the request ends with the lesson it named";
    EXPECT_EQ(pump.depth(), 0);
    const std::vector<std::string> expected = {"outer 0", "outer 1", "inner 0", "inner 1", "depth 1", "outer 2"};
    EXPECT_EQ(log, expected);
}

TEST_F(Pump, SilentFramesShowTheFrameAfterThemAndCountNoShownFrames)
{
    std::vector<long> hooked;
    pump.setFrameHook([&](long finished) { hooked.push_back(finished); });
    const long shownBefore = pump.framesDrawn();
    pump.replayFrames(3);
    long framesSeen = 0;
    pump.runLesson([&] {
        for (int frame = 0; frame < 5; ++frame) {
            EXPECT_EQ(pump.replaying(), frame < 3) << frame;
            PumpEvents();
            ++framesSeen;
        }
    });
    EXPECT_EQ(framesSeen, 5);
    EXPECT_EQ(pump.lastRunFrames(), 5);
    EXPECT_EQ(pump.framesDrawn() - shownBefore, 2) << "only the frames after the silent ones are shown";
    EXPECT_EQ(hooked.size(), 2u);
    EXPECT_FALSE(pump.replaying());
}
