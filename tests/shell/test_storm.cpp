// A storm of clicks on every menu item and button, fired from inside the
// frames of running lessons (nested ones too), with a fixed seed: the program
// neither crashes nor hangs, never nests lessons beyond its bound, hidden
// buttons take no click, and afterwards the window still plays a lesson to its
// end. "QUIT" in the middle of such a storm unwinds every lesson, draws no
// further frame and leaves the event loop (in a child process).
#include "ChildProcess.h"
#include "QuitQuestion.h"

#include "platform/EventPump.h"
#include "shell/MainForm.h"

#include <QApplication>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <map>
#include <random>
#include <string>

namespace {

constexpr unsigned Seed = 20240613;
// Clicks fired in all; two per frame while the storm lasts. Every lesson that
// a click starts plays all its frames, so the bound keeps the run short.
constexpr int StormClicks = 3000;
constexpr int ClicksPerFrame = 2;

std::string s(const QString& text) { return text.toStdString(); }

class Storm {
public:
    explicit Storm(MainForm& main, unsigned seed)
        : m(main)
        , rng(seed)
    {
        for (CommandButton* b : buttons()) {
            QObject::connect(b->widget(), &QPushButton::clicked, [this, b] { ++received[b]; });
            received[b] = 0;
            sent[b] = 0;
        }
    }

    std::array<CommandButton*, 4> buttons() const
    {
        return {&m.cmdTrain, &m.cmdTimeDelation, &m.cmdRefTrain, &m.cmdQuestion};
    }

    // One random command, as a user could give it at this moment.
    void clickOnce()
    {
        ++clicks;
        const int kind = std::uniform_int_distribution<int>(0, 9)(rng);
        if (kind <= 3) { // a lesson or submenu from the menus
            const int item = std::uniform_int_distribution<int>(0, 6)(rng);
            if (item < 4)
                m.Menu2.Click(item);
            else
                m.Menu3.Click(item - 4);
        } else if (kind == 4) { // "Introduction", "Sujets", or closing the introduction
            const int item = std::uniform_int_distribution<int>(0, 2)(rng);
            if (item < 2)
                m.Menu1.Click(item);
            else
                m.frmIntroduction.form.window()->close();
        } else if (kind <= 7) { // a shown lesson button
            std::vector<CommandButton*> shown;
            for (CommandButton* b : buttons())
                if (b->Visible())
                    shown.push_back(b);
            if (shown.empty())
                return;
            CommandButton* b = shown[std::uniform_int_distribution<std::size_t>(0, shown.size() - 1)(rng)];
            ++sent[b];
            QTest::mouseClick(b->widget(), Qt::LeftButton);
        } else { // the place of a hidden lesson button, clicked through the window
            std::vector<CommandButton*> hidden;
            for (CommandButton* b : buttons())
                if (!b->Visible())
                    hidden.push_back(b);
            if (hidden.empty())
                return;
            CommandButton* b = hidden[std::uniform_int_distribution<std::size_t>(0, hidden.size() - 1)(rng)];
            QMainWindow* window = m.form.window();
            const QPoint at = b->widget()->mapTo(window, b->widget()->rect().center());
            // Buttons share places: a shown one there takes the click.
            for (CommandButton* other : buttons())
                if (other->Visible() && other->widget()->geometry().contains(b->widget()->geometry().center()))
                    ++sent[other];
            ++hiddenClicks;
            QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
        }
    }

    MainForm& m;
    std::mt19937 rng;
    int clicks = 0;
    int hiddenClicks = 0;
    std::map<CommandButton*, int> sent, received;
};

void showAndWait(MainForm& m)
{
    m.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m.form.window()));
}

} // namespace

TEST(ClickStorm, NoCrashNoHangBoundedNestingAndTheWindowStillAnswers)
{
    std::printf("click storm seed %u\n", Seed);
    RecordProperty("seed", static_cast<int>(Seed));
    MainForm m;
    showAndWait(m);
    Storm storm(m, Seed);
    EventPump& pump = EventPump::instance();
    const long base = pump.framesDrawn();

    int deepest = 0;
    pump.setFrameHook([&](long) {
        deepest = std::max(deepest, m.lessonDepth());
        for (int i = 0; i < ClicksPerFrame && storm.clicks < StormClicks; ++i)
            storm.clickOnce();
    });
    // The storm starts with the first lesson and goes on inside every lesson
    // it starts, until its clicks are spent and every lesson has ended.
    m.Menu2.Click(0);
    while (storm.clicks < StormClicks)
        m.Menu3.Click(1); // the storm outlived its lessons: start the shortest one
    pump.setFrameHook(nullptr);

    std::printf("click storm: %d clicks (%d on hidden buttons' places), %ld frames, nesting up to %d\n",
                storm.clicks, storm.hiddenClicks, pump.framesDrawn() - base, deepest);
    EXPECT_EQ(m.lessonDepth(), 0);
    EXPECT_LE(deepest, MainForm::MaxNestedLessons);
    EXPECT_EQ(deepest, MainForm::MaxNestedLessons) << "the storm should have reached the bound";
    EXPECT_GT(storm.hiddenClicks, 100);
    for (CommandButton* b : storm.buttons())
        EXPECT_EQ(storm.received[b], storm.sent[b]) << s(b->Caption()) << ": clicks taken while hidden";

    // The window still answers: a lesson chosen now plays all its frames and ends as usual.
    const long before = pump.framesDrawn();
    m.Menu2.Click(1);
    EXPECT_EQ(pump.framesDrawn() - before, 1365);
    EXPECT_EQ(m.lblComments.Caption(), "Longueur du train en mouvement: 100 m/s * 2,0 s = 200 m");
    EXPECT_EQ(m.lblTimer(0).Caption(), "2,0 s");
    EXPECT_EQ(m.lessonDepth(), 0);
}

TEST(ClickStormChild, DISABLED_QuitDuringTheStorm)
{
    if (!child::isChild("QuitDuringTheStorm"))
        GTEST_SKIP() << "runs in a child process";
    MainForm m;
    m.quitWhenLastWindowCloses();
    showAndWait(m);
    Storm storm(m, Seed);
    EventPump& pump = EventPump::instance();
    pump.setFrameHook([&](long frame) {
        if (pump.quitting()) {
            child::mark("frame after quit");
            return;
        }
        // Deep in the storm, nested lessons running: QUIT.
        if (storm.clicks >= 400 && m.lessonDepth() >= MainForm::MaxNestedLessons - 1) {
            child::mark("quit at depth " + std::to_string(m.lessonDepth()));
            answerQuitQuestion(Qt::Key_Return); // lessons run: QUIT asks first
            QTest::mouseClick(m.cmdQuit.widget(), Qt::LeftButton);
            return;
        }
        if (frame % 100 == 0)
            child::mark("frame");
        for (int i = 0; i < ClicksPerFrame && storm.clicks < StormClicks; ++i)
            storm.clickOnce();
    });
    QTimer::singleShot(0, [&] {
        m.Menu2.Click(0);
        child::mark(std::string("lessons unwound, depth ") + std::to_string(m.lessonDepth()));
    });
    QApplication::exec();
    child::mark("event loop ended");
}

TEST(ClickStormEnds, QuitDuringTheStormUnwindsEveryLessonAndLeavesTheEventLoop)
{
    const child::Result r = child::run("ClickStormChild", "QuitDuringTheStorm");
    ASSERT_TRUE(r.exitedCleanly()) << s(r.output);
    EXPECT_TRUE(r.markers.filter(QStringLiteral("quit at depth")).size() == 1) << s(r.output);
    EXPECT_FALSE(r.has("frame after quit")) << s(r.output);
    EXPECT_TRUE(r.has("lessons unwound, depth 0")) << s(r.output);
    EXPECT_EQ(r.markers.last(), "event loop ended") << s(r.output);
}
