// Closing the main window or the introduction window while a lesson plays, at
// chosen frames of every lesson, nested lessons included. Each case runs in a
// child process set up as the program is (the last window closing ends it):
// it must leave its event loop normally with status 0, neither crash nor
// hang, and stop or go on as the rule says. Closing the main window with no
// introduction window ends the program: the lessons stop where they are and
// the event loop ends; with the introduction open, the lessons stop and the
// program ends when that window closes too; closing the introduction window
// alone changes nothing for the lesson.
#include "ChildProcess.h"

#include "platform/EventPump.h"
#include "shell/MainForm.h"

#include <QApplication>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

std::string s(const QString& text) { return text.toStdString(); }

enum class Closes {
    Main,                      // the main window, the introduction not open
    MainWithIntroductionOpen,  // the main window; the introduction closes a moment later
    Introduction,              // the introduction alone; the main window closes after the lesson
    IntroductionThenMain,      // both, in that order, in the same frame
};

struct CloseCase {
    const char* name;
    std::function<void(MainForm&)> prepare; // brings the window to where the lesson is offered
    std::function<void(MainForm&)> lesson;  // starts it; returns when it ends
    long nestAt;                            // frame at which "Relativité" is chosen inside it, or -1
    long frame;                             // frames finished when the window closes
    Closes closes;
    long lessonFrames; // all frames played when the lesson is left to end
};

void none(MainForm&) {}

void toQuestion(MainForm& m)
{
    m.Menu2.Click(2);
    m.cmdTimeDelation.widget()->click();
    m.cmdQuestion.widget()->click();
}

const CloseCase Cases[] = {
    {"RailsFirstFrameMain", none, [](MainForm& m) { m.Menu2.Click(0); }, -1, 1, Closes::Main, 1365},
    {"LengthMiddleMain", none, [](MainForm& m) { m.Menu2.Click(1); }, -1, 700, Closes::Main, 1365},
    {"DilationLastFrameMainWithIntroduction", none, [](MainForm& m) { m.Menu2.Click(2); }, -1, 1016,
     Closes::MainWithIntroductionOpen, 1017},
    {"TrainFrameMainWithIntroduction", [](MainForm& m) { m.Menu2.Click(0); },
     [](MainForm& m) { m.cmdTrain.widget()->click(); }, -1, 400, Closes::MainWithIntroductionOpen, 828},
    {"TrainReferenceIntroduction", toQuestion, [](MainForm& m) { m.cmdRefTrain.widget()->click(); }, -1, 300,
     Closes::Introduction, 738},
    {"SignalsIntroductionThenMain", none, [](MainForm& m) { m.Menu3.Click(2); }, -1, 1000,
     Closes::IntroductionThenMain, 1150},
    {"RocketsFirstFrameIntroduction", none, [](MainForm& m) { m.Menu3.Click(1); }, -1, 1, Closes::Introduction,
     224},
    // "Relativité" chosen at frame 30 of "Mesure d'une longueur"; the window
    // closes inside the nested lesson.
    {"NestedLessonMainWithIntroduction", none, [](MainForm& m) { m.Menu2.Click(1); }, 30, 500,
     Closes::MainWithIntroductionOpen, 1365 + 1017},
    {"NestedLessonMain", none, [](MainForm& m) { m.Menu2.Click(1); }, 30, 31, Closes::Main, 1365 + 1017},
    // The outer lesson resumes by showing again the frame that took the click.
    {"NestedLessonIntroduction", none, [](MainForm& m) { m.Menu2.Click(1); }, 30, 900, Closes::Introduction,
     1365 + 1 + 1017},
};

const char* const CaseVariable = "KESTRAVO_CLOSE_CASE";

} // namespace

TEST(ClosingChild, DISABLED_CloseDuringLesson)
{
    if (!child::isChild("CloseDuringLesson"))
        GTEST_SKIP() << "runs in a child process";
    const CloseCase& c = Cases[qEnvironmentVariableIntValue(CaseVariable)];

    MainForm m;
    m.quitWhenLastWindowCloses();
    m.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m.form.window()));
    c.prepare(m);
    m.Menu1.Click(0); // the introduction window open
    ASSERT_TRUE(m.frmIntroduction.form.Visible());
    if (c.closes == Closes::Main)
        m.frmIntroduction.form.window()->close();

    EventPump& pump = EventPump::instance();
    long base = 0;
    bool closed = false;
    auto closeIntroduction = [&] {
        m.frmIntroduction.form.window()->close();
        child::mark("introduction closed");
    };
    pump.setFrameHook([&](long finished) {
        const long frame = finished - base;
        if (closed && c.closes != Closes::Introduction)
            child::mark("frame after the close " + std::to_string(frame));
        if (frame == c.nestAt)
            m.Menu2.Click(2);
        if (frame % 100 == 0)
            child::mark("frame " + std::to_string(frame));
        if (frame != c.frame)
            return;
        child::mark("closing at frame " + std::to_string(frame));
        closed = true;
        switch (c.closes) {
        case Closes::Main:
            m.form.window()->close();
            child::mark("main closed");
            break;
        case Closes::MainWithIntroductionOpen:
            m.form.window()->close();
            child::mark("main closed, the introduction open");
            QTimer::singleShot(0, [&] {
                child::mark("closing the introduction");
                closeIntroduction();
            });
            break;
        case Closes::Introduction:
            closeIntroduction();
            break;
        case Closes::IntroductionThenMain:
            closeIntroduction();
            m.form.window()->close();
            child::mark("both closed");
            break;
        }
    });
    // The lesson starts from the event loop, as a click would start it.
    QTimer::singleShot(0, [&] {
        base = pump.framesDrawn();
        c.lesson(m);
        child::mark("lesson returned after " + std::to_string(pump.framesDrawn() - base) + " frames");
        child::mark("depth " + std::to_string(m.lessonDepth()));
        if (c.closes == Closes::Introduction) {
            child::mark("closing main after the lesson");
            m.form.window()->close();
        }
    });
    // Only keeps a wrong program from hanging the test.
    QTimer::singleShot(60000, [] {
        child::mark("still running");
        QCoreApplication::exit(3);
    });
    QApplication::exec();
    child::mark("event loop ended");
}

class ClosingDuringLessons : public ::testing::TestWithParam<int> {};

TEST_P(ClosingDuringLessons, EndsWithStatusZeroAsTheRuleSays)
{
    const CloseCase& c = Cases[GetParam()];
    qputenv(CaseVariable, QByteArray::number(GetParam()));
    const child::Result r = child::run("ClosingChild", "CloseDuringLesson", 120000);
    qunsetenv(CaseVariable);

    ASSERT_TRUE(r.exitedCleanly()) << s(r.output);
    EXPECT_TRUE(r.has(QStringLiteral("closing at frame %1").arg(c.frame))) << s(r.output);
    EXPECT_FALSE(r.has("still running")) << s(r.output);
    EXPECT_EQ(r.markers.last(), "event loop ended") << s(r.output);
    EXPECT_TRUE(r.has("depth 0")) << s(r.output);

    // Frames played: up to the close when the main window goes, all of them
    // when only the introduction window closes.
    const long played = c.closes == Closes::Introduction ? c.lessonFrames : c.frame + 1;
    EXPECT_TRUE(r.has(QStringLiteral("lesson returned after %1 frames").arg(played))) << s(r.output);
    EXPECT_TRUE(r.markers.filter(QStringLiteral("frame after the close")).isEmpty()) << s(r.output);
    if (c.closes == Closes::MainWithIntroductionOpen) {
        // The lessons stopped; the program waited for the introduction window.
        EXPECT_TRUE(r.has("closing the introduction")) << s(r.output);
    }
    if (c.closes == Closes::Introduction) {
        EXPECT_TRUE(r.has("closing main after the lesson")) << s(r.output);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ClosingDuringLessons,
                         ::testing::Range(0, static_cast<int>(sizeof(Cases) / sizeof(Cases[0]))),
                         [](const ::testing::TestParamInfo<int>& info) { return std::string(Cases[info.param].name); });
