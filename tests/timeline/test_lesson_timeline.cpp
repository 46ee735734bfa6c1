// Moving a lesson on its time line: for every lesson, frames reached by
// seeking show exactly what plain playback shows there (the picture and the
// label strip byte for byte, the whole stage as drawn on screen, captions,
// comment and buttons); a step back, a restart, the end; the pause kept; the
// status bar; and the option that lets a new lesson stop the running one.
#include "LanguageScope.h"
#include "PumpRescue.h"
#include "Support.h"

#include "platform/Announcer.h"
#include "platform/EventPump.h"
#include "shell/ClassroomMenus.h"
#include "shell/MainForm.h"
#include "timeline/LessonStatusBar.h"
#include "timeline/LessonTimeline.h"
#include "timeline/TimelineActions.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

std::string s(const QString& text) { return text.toStdString(); }

// Everything of the stage a user sees.
struct Stage {
    QImage picture, strip, frame;
    QStringList labels; // caption, shown, place of each clock label shown
    QString comment;
    QString buttons; // which lesson buttons show

    bool operator==(const Stage& o) const
    {
        return picture == o.picture && strip == o.strip && frame == o.frame && labels == o.labels &&
               comment == o.comment && buttons == o.buttons;
    }
};

Stage stageOf(MainForm& m)
{
    Stage st;
    st.picture = m.MainPicture.surface().image().copy();
    st.strip = m.pictLabels.surface().image().copy();
    st.frame = m.MainFrame.host()->grab().toImage();
    for (int i = 0; i < 5; ++i) {
        Label& l = m.lblTimer(i);
        // Where a hidden label waits is nothing a user sees.
        st.labels << (l.Visible() ? QStringLiteral("%1|1|%2,%3").arg(l.Caption()).arg(l.Left()).arg(l.Top())
                                  : QStringLiteral("%1|0").arg(l.Caption()));
    }
    st.comment = m.lblComments.Caption();
    for (CommandButton* b : {&m.cmdTrain, &m.cmdTimeDelation, &m.cmdRefTrain, &m.cmdQuestion})
        st.buttons += b->Visible() ? QLatin1Char('1') : QLatin1Char('0');
    return st;
}

// What differs, for the failure message.
std::string differences(const Stage& a, const Stage& b)
{
    std::string d;
    if (a.picture != b.picture)
        d += " picture";
    if (a.strip != b.strip)
        d += " strip";
    if (a.frame != b.frame)
        d += " stage-on-screen";
    if (a.labels != b.labels)
        d += " labels[" + s(a.labels.join(';')) + " vs " + s(b.labels.join(';')) + "]";
    if (a.comment != b.comment)
        d += " comment";
    if (a.buttons != b.buttons)
        d += " buttons[" + s(a.buttons) + " vs " + s(b.buttons) + "]";
    return d;
}

void toQuestion(MainForm& m)
{
    m.Menu2.Click(2);
    m.cmdTimeDelation.widget()->click();
    m.cmdQuestion.widget()->click();
}

struct LessonRow {
    const char* name;
    std::function<void(MainForm&)> prepare; // brings the window to where the lesson is offered
    std::function<void(MainForm&)> start;   // plays it from a command; returns when it ends
    long frames;                            // frame count, as the lessons' loops give it
    long stopFrame;                         // a frame where a clock starts or stops, or a signal appears
};

void nothing(MainForm&) {}

const LessonRow Lessons[] = {
    {"RailsFrame", nothing, [](MainForm& m) { m.Menu2.Click(0); }, 1365, 213},
    {"TrainFrame", [](MainForm& m) { m.Menu2.Click(0); }, [](MainForm& m) { m.cmdTrain.widget()->click(); }, 828,
     109},
    {"MovingLength", nothing, [](MainForm& m) { m.Menu2.Click(1); }, 1365, 907},
    {"TimeDilation", nothing, [](MainForm& m) { m.Menu2.Click(2); }, 1017, 359},
    {"TrainReference", toQuestion, [](MainForm& m) { m.cmdRefTrain.widget()->click(); }, 738, 137},
    {"SignalsClassical", nothing, [](MainForm& m) { m.Menu3.Click(0); }, 974, 750},
    {"SignalsAstronauts", nothing, [](MainForm& m) { m.Menu3.Click(1); }, 224, 100},
    {"SignalsLaboratory", nothing, [](MainForm& m) { m.Menu3.Click(2); }, 1150, 904},
};

class Timeline : public ::testing::Test {
protected:
    MainForm m;
    EventPump& pump = EventPump::instance();

    void SetUp() override { m.Show(); }
    void TearDown() override
    {
        pump.setFrameHook(nullptr);
        pump.setPaused(false);
    }
    LessonTimeline& timeline() { return m.timeline; }
    // The innermost lesson's frame on screen while it pumps; -1 before its first.
    long shown() const { return pump.lessonFrames() - 2; }
};

class TimelineLessons : public Timeline, public ::testing::WithParamInterface<int> {};

// Plays the lesson plainly and keeps the stage at chosen frames (the last
// one: after the lesson has returned); then plays it again, seeking to those
// frames from elsewhere (forward, backward, to the end) and compares.
TEST_P(TimelineLessons, SeekingShowsWhatPlayingShowsThere)
{
    const LessonRow& row = Lessons[GetParam()];
    const long last = row.frames - 1;
    row.prepare(m);

    std::map<long, Stage> played;
    pump.setFrameHook([&](long) {
        const long frame = shown();
        if (timeline().depth() == 1 && (frame == 0 || frame == row.stopFrame) && !played.count(frame))
            played[frame] = stageOf(m);
    });
    row.start(m);
    played[last] = stageOf(m);
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(timeline().frameCount(), row.frames) << "the frame count comes from the lesson";

    // Seeks from frame 5 to the stop frame, from there back to 0, then to the end.
    std::map<long, Stage> sought;
    std::vector<std::string> positions;
    int step = 0;
    pump.setFrameHook([&](long) {
        const long frame = shown();
        if (step == 0 && frame == 5) {
            step = 1;
            timeline().seek(row.stopFrame);
        } else if (step == 1) {
            sought[frame] = stageOf(m);
            positions.push_back(s(m.statusBar->positionText()));
            step = 2;
            timeline().seek(0);
        } else if (step == 2) {
            sought[frame] = stageOf(m);
            positions.push_back(s(m.statusBar->positionText()));
            step = 3;
            timeline().goToEnd();
        }
    });
    row.start(m);
    pump.setFrameHook(nullptr);
    sought[last] = stageOf(m);
    positions.push_back(s(m.statusBar->positionText()));

    ASSERT_EQ(step, 3);
    ASSERT_EQ(sought.size(), 3u) << "each seek showed the frame asked for";
    for (long frame : {0L, row.stopFrame, last})
        EXPECT_TRUE(sought[frame] == played[frame]) << "frame " << frame << ":" << differences(sought[frame], played[frame]);
    const std::string n = std::to_string(row.frames);
    // Frames are counted from 1 in the status bar: the last one is "image N / N".
    EXPECT_EQ(positions, (std::vector<std::string>{"image " + std::to_string(row.stopFrame + 1) + " / " + n,
                                                   "image 1 / " + n, "image " + n + " / " + n}));
    EXPECT_EQ(timeline().depth(), 0);
}

INSTANTIATE_TEST_SUITE_P(Lessons, TimelineLessons, ::testing::Range(0, int(std::size(Lessons))),
                         [](const ::testing::TestParamInfo<int>& info) { return std::string(Lessons[info.param].name); });

// Paused at frame 950 of the moving length: a step back shows frame 949, a
// restart frame 0 with the stage reset, a step back from 600 frame 599, all
// still paused; resumed, the lesson plays on to its usual end.
TEST_F(Timeline, StepBackAndRestartKeepThePause)
{
    std::map<long, Stage> played;
    pump.setFrameHook([&](long) {
        const long frame = shown();
        if (frame == 0 || frame == 599)
            played.emplace(frame, stageOf(m));
    });
    m.Menu2.Click(1);
    ASSERT_EQ(played.size(), 2u);

    std::vector<std::string> log;
    PumpRescue rescue(log);
    auto note = [&](const char* what) {
        log.push_back(std::string(what) + ": " + s(m.statusBar->positionText()) + (pump.paused() ? ", paused" : ""));
    };
    int step = 0;
    pump.setFrameHook([&](long) {
        const long frame = shown();
        switch (step) {
        case 0:
            if (frame != 950)
                return;
            m.classroom->pauseAction()->trigger();
            m.timelineActions->previousFrameAction()->trigger();
            break;
        case 1:
            note("back from 950");
            m.timelineActions->restartAction()->trigger();
            break;
        case 2:
            note("restart");
            EXPECT_TRUE(stageOf(m) == played[0]) << differences(stageOf(m), played[0]);
            EXPECT_EQ(m.lblTimer(0).Caption(), "") << "the clock's reading is gone again";
            timeline().seek(600);
            break;
        case 3:
            m.timelineActions->previousFrameAction()->trigger();
            break;
        case 4:
            note("back from 600");
            EXPECT_TRUE(stageOf(m) == played[599]) << differences(stageOf(m), played[599]);
            m.classroom->pauseAction()->trigger(); // play on
            break;
        default:
            return;
        }
        ++step;
    });
    m.Menu2.Click(1);

    EXPECT_EQ(log, (std::vector<std::string>{"back from 950: image 950 / 1365, paused",
                                             "restart: image 1 / 1365, paused",
                                             "back from 600: image 600 / 1365, paused"}));
    EXPECT_EQ(m.lblComments.Caption(), "Longueur du train en mouvement: 100 m/s * 2,0 s = 200 m");
    EXPECT_EQ(m.lblTimer(0).Caption(), "2,0 s");
    EXPECT_FALSE(pump.paused());
}

// "Image suivante" while playing pauses after one more frame; the slider set
// by the user seeks and the pause stays; Page Down jumps a second on, Page Up
// back (60 frames at the normal speed, 120 at x2), as a clicker sends them.
TEST_F(Timeline, StepForwardPausesAndTheSliderSeeksWhilePaused)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(m.form.window())) << "the keys reach the window's actions";
    std::vector<std::string> log;
    PumpRescue rescue(log);
    auto note = [&](const char* what) {
        log.push_back(std::string(what) + ": " + s(m.statusBar->positionText()) + (pump.paused() ? ", paused" : "") +
                      " [" + s(m.statusBar->stateText()) + "]");
    };
    int step = 0;
    pump.setFrameHook([&](long) {
        switch (step) {
        case 0:
            if (shown() != 100)
                return;
            m.classroom->stepAction()->trigger();
            break;
        case 1:
            note("step");
            m.statusBar->slider()->setValue(40); // as a drag or a click sets it
            break;
        case 2:
            note("slider");
            QTest::keyClick(m.form.window(), Qt::Key_PageDown);
            break;
        case 3:
            note("a second on");
            m.classroom->fasterAction()->trigger();
            QTest::keyClick(m.form.window(), Qt::Key_PageUp);
            break;
        case 4:
            note("two seconds back at x2");
            m.classroom->normalSpeedAction()->trigger();
            pump.setPaused(false);
            break;
        default:
            return;
        }
        ++step;
    });
    m.Menu3.Click(2);
    EXPECT_EQ(log, (std::vector<std::string>{
                       "step: image 102 / 1150, paused [Pause]",
                       "slider: image 41 / 1150, paused [Pause]",
                       "a second on: image 101 / 1150, paused [Pause]",
                       "two seconds back at x2: image 1 / 1150, paused [Pause — Vitesse ×2]",
                   }));
}

// Every move is said once its frame shows: the frame reached and what the
// clocks read there (Page Down, Home, the slider); a move to the end is said
// by the lesson's end, readings and all.
TEST_F(Timeline, MovesAreSaidWithTheFrameReachedAndItsReadings)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(m.form.window())) << "the keys reach the window's actions";
    std::vector<std::string> log;
    PumpRescue rescue(log);
    auto note = [&](const char* what) {
        const QString readings = m.readingsSentence();
        const QString expected = QStringLiteral("Image %1 sur 1017").arg(timeline().frameShown() + 1) +
                                 (readings.isEmpty() ? QString() : QStringLiteral(". ") + readings);
        const QString said = m.announcer->next();
        log.push_back(std::string(what) + ": " + s(said.section(QStringLiteral(". "), 0, 0)) +
                      (said == expected ? "" : " (said " + s(said) + ", expected " + s(expected) + ")") +
                      (m.MainPicture.host()->accessibleDescription().contains(
                           QStringLiteral("image %1 sur 1017").arg(timeline().frameShown() + 1))
                           ? ""
                           : " (not in the animation's description)"));
    };
    int step = 0;
    pump.setFrameHook([&](long) {
        switch (step) {
        case 0:
            if (shown() != 300)
                return;
            m.classroom->pauseAction()->trigger();
            QTest::keyClick(m.form.window(), Qt::Key_PageDown);
            break;
        case 1:
            note("a second on");
            EXPECT_TRUE(m.readingsSentence().contains(QStringLiteral("Horloge"))) << s(m.readingsSentence());
            QTest::keyClick(m.form.window(), Qt::Key_Home);
            break;
        case 2:
            note("restart");
            m.statusBar->slider()->setValue(500);
            break;
        case 3:
            note("slider");
            QTest::keyClick(m.form.window(), Qt::Key_End);
            break;
        default:
            return;
        }
        ++step;
    });
    m.Menu2.Click(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a second on: Image 361 sur 1017", "restart: Image 1 sur 1017",
                                             "slider: Image 501 sur 1017"}));
    EXPECT_TRUE(m.announcer->next().startsWith(QStringLiteral("Relativité : terminée. Horloge")))
        << s(m.announcer->next());
}

// While a lesson plays, the position "image k / N" changes on every frame: it
// is always shown whole, and neither it nor the slider beside it moves or
// changes size (as it would if each wider number laid the bar out again).
TEST_F(Timeline, ThePositionFitsAndTheStatusBarHoldsStillWhileALessonPlays)
{
    QLabel* position = m.statusBar->positionLabel();
    QSlider* slider = m.statusBar->slider();
    QRect labelPlace, sliderPlace;
    std::vector<std::string> faults;
    long frames = 0;
    pump.setFrameHook([&](long) {
        QCoreApplication::processEvents(); // any layout the frame asked for happens now
        const QString text = m.statusBar->positionText();
        if (position->fontMetrics().horizontalAdvance(text) > position->contentsRect().width())
            faults.push_back("cut: " + s(text));
        if (frames++ == 0) {
            labelPlace = position->geometry();
            sliderPlace = slider->geometry();
        } else if (position->geometry() != labelPlace || slider->geometry() != sliderPlace) {
            faults.push_back("moved at " + s(text));
            labelPlace = position->geometry();
            sliderPlace = slider->geometry();
        }
    });
    m.Menu2.Click(0);
    pump.setFrameHook(nullptr);
    EXPECT_EQ(frames, 1365);
    EXPECT_TRUE(position->isVisible());
    EXPECT_EQ(faults, std::vector<std::string>{});
}

// A played frame costs one paint pass of the window: the picture's change and
// the status bar's are painted together (on X every pass waits on the server
// first). The position is written on every sixth frame while the lesson plays
// on, never ahead of the frame shown, and exactly on its last frame.
TEST_F(Timeline, APlayedFrameIsOnePaintPassAndThePositionFollowsWithinAFewFrames)
{
    struct PassCounter : QObject {
        long passes = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::UpdateRequest)
                ++passes;
            return false;
        }
    } counter;
    QWidget* window = m.MainFrame.host()->window();
    window->installEventFilter(&counter);
    std::map<long, int> passesPerFrame; // passes -> frames
    std::vector<std::string> faults;
    long before = -1, written = 0;
    pump.setFrameHook([&](long) {
        if (before >= 0)
            ++passesPerFrame[counter.passes - before];
        before = counter.passes;
        const long frame = shown();
        if (frame < 0)
            return;
        const QStringList parts = m.statusBar->positionText().split(QLatin1Char(' '));
        const long reads = parts.size() == 4 ? parts[1].toLong() - 1 : -100;
        if (reads > frame || frame - reads >= LessonStatusBar::FramesPerPositionUpdate)
            faults.push_back("frame " + std::to_string(frame) + " reads " + s(m.statusBar->positionText()));
        if (reads == frame)
            ++written;
    });
    m.Menu2.Click(1);
    pump.setFrameHook(nullptr);
    window->removeEventFilter(&counter);

    EXPECT_EQ(faults, std::vector<std::string>{});
    const long n = timeline().frameCount();
    EXPECT_EQ(s(m.statusBar->positionText()), "image " + std::to_string(n) + " / " + std::to_string(n));
    // No frame painted twice; the moving train painted on hundreds of them.
    long frames = 0, painted = 0;
    for (const auto& [passes, count] : passesPerFrame) {
        EXPECT_LE(passes, 1) << count << " frames painted " << passes << " times";
        frames += count;
        painted += passes > 0 ? count : 0;
    }
    EXPECT_EQ(frames, n - 1);
    EXPECT_GT(painted, n / 4);
    // Written about once in six frames (and at each of the lesson's stops).
    EXPECT_GE(written, n / LessonStatusBar::FramesPerPositionUpdate);
    EXPECT_LT(written, n / 4);
}

// Nested lessons: the status bar names the interrupted lesson, a seek moves
// the inner lesson only, and the outer one resumes at the frame it had
// reached (frame 300, "image 301").
TEST_F(Timeline, NestedLessonsSeekTheInnermostAndTheStatusBarSaysWhatResumes)
{
    std::vector<std::string> log;
    int step = 0;
    pump.setFrameHook([&](long) {
        const long frame = shown();
        const std::string where = std::to_string(timeline().depth()) + ": " + s(m.statusBar->positionText());
        switch (step) {
        case 0:
            if (frame != 300)
                return;
            ++step;
            m.Menu3.Click(1); // plays inside this frame
            log.push_back("after the rockets " + where + " [" + s(m.statusBar->resumeText()) + "]");
            return;
        case 1:
            if (frame != 150)
                return;
            log.push_back(s(m.statusBar->lessonText()) + " [" + s(m.statusBar->resumeText()) + "]");
            timeline().seek(10);
            break;
        case 2:
            log.push_back("sought " + where);
            break;
        case 3:
            if (timeline().depth() != 1)
                return;
            log.push_back("resumed " + where);
            break;
        default:
            return;
        }
        ++step;
    });
    m.Menu2.Click(1);
    EXPECT_EQ(log, (std::vector<std::string>{
                       "Cas relativiste, réf. astronautes [« Mesure d'une longueur en mouvement » reprendra ensuite]",
                       "sought 2: image 11 / 224",
                       "after the rockets 1: image 301 / 1365 []",
                       "resumed 1: image 301 / 1365",
                   }));
    EXPECT_EQ(m.lblTimer(0).Caption(), "2,0 s") << "the outer lesson played on to its end";
}

// A lesson chosen from the menus while another plays nests in it; when it
// ends, the interrupted lesson resumes with its own stage: at the frame it had
// reached and at its end, the picture, labels, comment and buttons are those
// of a plain run of it, whatever the inner lesson left on the stage.
TEST_P(TimelineLessons, AnInterruptedLessonResumesWithItsOwnStage)
{
    const LessonRow& outer = Lessons[GetParam()];
    const long last = outer.frames - 1;
    const long nestAt[] = {5, outer.stopFrame};
    outer.prepare(m);
    std::map<long, Stage> played;
    pump.setFrameHook([&](long) {
        const long frame = shown();
        if (timeline().depth() == 1 && std::count(std::begin(nestAt), std::end(nestAt), frame) && !played.count(frame))
            played[frame] = stageOf(m);
    });
    outer.start(m);
    played[last] = stageOf(m);
    ASSERT_EQ(played.size(), 3u);

    // The inner lessons: those of the menus, which can start at any time.
    const std::function<void(MainForm&)> inners[] = {
        [](MainForm& m) { m.Menu2.Click(0); }, [](MainForm& m) { m.Menu2.Click(1); },
        [](MainForm& m) { m.Menu2.Click(2); }, [](MainForm& m) { m.Menu3.Click(0); },
        [](MainForm& m) { m.Menu3.Click(1); }, [](MainForm& m) { m.Menu3.Click(2); },
    };
    for (std::size_t inner = 0; inner < std::size(inners); ++inner) {
        for (long at : nestAt) {
            SCOPED_TRACE("inner lesson " + std::to_string(inner) + " at frame " + std::to_string(at));
            outer.prepare(m);
            bool nested = false;
            long resumedAt = -1;
            Stage resumed;
            pump.setFrameHook([&](long) {
                if (timeline().depth() != 1)
                    return;
                if (!nested && shown() == at) {
                    nested = true;
                    inners[inner](m); // plays to its end inside this frame
                } else if (nested && resumedAt < 0) {
                    resumedAt = shown();
                    resumed = stageOf(m);
                }
            });
            outer.start(m);
            pump.setFrameHook(nullptr);
            ASSERT_TRUE(nested);
            EXPECT_EQ(resumedAt, at) << "the lesson goes on from the frame it had reached";
            if (resumedAt == at) {
                EXPECT_TRUE(resumed == played[at]) << "on resuming:" << differences(resumed, played[at]);
            }
            const Stage end = stageOf(m);
            EXPECT_TRUE(end == played[last]) << "at its end:" << differences(end, played[last]);
        }
    }
}

// A change of language renames the lessons in the status bar: the one that
// plays, the one it interrupted, and the one that ended.
TEST(TimelineLanguage, TheStatusBarNamesTheLessonsInTheNewLanguage)
{
    LanguageScope scope;
    Language::instance().apply(QStringLiteral("fr")); // as the program starts
    MainForm m;
    m.Show();
    EventPump& pump = EventPump::instance();
    const auto timeline = [&m]() -> LessonTimeline& { return m.timeline; };
    const auto shown = [&pump] { return pump.lessonFrames() - 2; };
    std::vector<std::string> log;
    bool nested = false;
    pump.setFrameHook([&](long) {
        if (!nested && timeline().depth() == 1 && shown() == 50) {
            nested = true;
            m.Menu3.Click(1);
        } else if (timeline().depth() == 2 && shown() == 20) {
            Language::instance().apply(QStringLiteral("en"));
            log.push_back(s(m.statusBar->lessonText()) + " [" + s(m.statusBar->resumeText()) + "]");
            Language::instance().apply(QStringLiteral("fr"));
            log.push_back(s(m.statusBar->lessonText()) + " [" + s(m.statusBar->resumeText()) + "]");
        }
    });
    m.Menu2.Click(1);
    pump.setFrameHook(nullptr);
    m.Menu2.Click(2);
    Language::instance().apply(QStringLiteral("en"));
    log.push_back(s(m.statusBar->lessonText()));
    EXPECT_EQ(log, (std::vector<std::string>{
                       "Relativistic case, astronauts' frame [“Measuring a moving length” will resume afterwards]",
                       "Cas relativiste, réf. astronautes [« Mesure d'une longueur en mouvement » reprendra ensuite]",
                       "Time dilation (finished)",
                   }));
}

// With "Une nouvelle leçon arrête la leçon en cours" on, a lesson chosen
// during another ends it (and its closing text never shows) and plays alone;
// off, the default, they nest.
TEST_F(Timeline, ANewLessonStopsTheRunningOneOnlyWithTheOption)
{
    QAction* option = m.timelineActions->newLessonStopsAction();
    EXPECT_TRUE(option->isCheckable());
    EXPECT_FALSE(option->isChecked()) << "off by default";
    EXPECT_EQ(option->text(), "Une nouvelle leçon arrête la leçon en cours");

    for (bool stops : {false, true}) {
        option->setChecked(stops);
        int deepest = 0;
        bool chosen = false;
        QStringList comments;
        pump.setFrameHook([&](long) {
            deepest = std::max(deepest, timeline().depth());
            if (!comments.contains(m.lblComments.Caption()))
                comments << m.lblComments.Caption();
            if (!chosen && shown() == 100) {
                chosen = true;
                m.Menu3.Click(1);
            }
        });
        const long before = pump.framesDrawn();
        m.Menu2.Click(1);
        pump.setFrameHook(nullptr);
        const long frames = pump.framesDrawn() - before;
        if (stops) {
            EXPECT_EQ(deepest, 1);
            EXPECT_EQ(frames, 102 + 224) << "the length lesson's frames 0 to 100 and the pump that took the click";
            EXPECT_EQ(m.lblTimer(0).Caption(), "") << "the length lesson did not go on";
            EXPECT_FALSE(comments.contains("Longueur du train en mouvement: 100 m/s * 2,0 s = 200 m"));
            EXPECT_EQ(m.statusBar->lessonText(), m.Menu3.Caption(1) + " (terminée)");
        } else {
            EXPECT_EQ(deepest, 2);
            // The frame that took the click shows again when the length lesson resumes.
            EXPECT_EQ(frames, 1365 + 1 + 224);
            EXPECT_EQ(m.statusBar->lessonText(), m.Menu2.Caption(1) + " (terminée)");
            EXPECT_EQ(m.lblTimer(0).Caption(), "2,0 s");
        }
        EXPECT_EQ(timeline().depth(), 0);
    }
    option->setChecked(false);
}

} // namespace
