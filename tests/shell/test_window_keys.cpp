// The window in front of a class: the fit following resizes, full screen,
// the keyboard reaching the menus, and lesson buttons the pointer can reach.
#include "ChildProcess.h"

#include "desktop/Application.h"
#include "platform/EventPump.h"
#include "platform/Screen.h"
#include "shell/ClassroomMenus.h"
#include "shell/MainForm.h"
#include "timeline/TimelineActions.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>
#include <set>
#include <string>

namespace {

// Drives a real MainForm with resizes, key presses and pointer clicks, then reads back zoom,
// geometry, focus and captions. Each fixture test builds its own MainForm, waits until its window
// is active so that keys and focus reach it, and lets pending events run before measuring a
// resize. TearDown puts the testing screen size back to 0 by 0, even after a failed ASSERT, so no
// size carries over to the next test. The Ctrl+Q case runs outside the fixture: WindowKeysEnds
// starts the WindowKeysChild test in a child process and judges it by the markers it leaves.
class WindowKeys : public ::testing::Test {
protected:
    void TearDown() override { Screen::setSizeForTesting(0, 0); }
};

// Returns void because ASSERT_TRUE needs that. A window that never becomes active is recorded as a
// fatal failure and leaves this helper, while the calling test goes on.
void showAndWait(MainForm& main)
{
    main.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.form.window()));
}

// The stage lies wholly inside the window's inner area.
void expectStageInside(MainForm& main, const char* when)
{
    // rect() starts at 0,0 and geometry() is in the parent's coordinates, so the two compare
    // directly only while the stage is a direct child of the form's host.
    const QRect area = main.form.host()->rect();
    const QRect stage = main.MainFrame.host()->geometry();
    EXPECT_TRUE(area.contains(stage)) << when << ": stage " << stage.x() << "," << stage.y() << " " << stage.width()
                                      << "x" << stage.height() << " in " << area.width() << "x" << area.height();
    // QUIT may sit deeper in the widget tree, so its corner is mapped up to the host first; mapTo
    // needs the host to be an ancestor.
    const QRect quit(main.cmdQuit.widget()->mapTo(main.form.host(), QPoint(0, 0)), main.cmdQuit.widget()->size());
    EXPECT_TRUE(area.contains(quit)) << when << ": QUIT";
}

} // namespace

TEST_F(WindowKeys, FitFollowsEveryResizeUntilAZoomIsChosen)
{
    MainForm main;
    showAndWait(main);
    QMainWindow* window = main.form.window();
    main.classroom->fitAction()->trigger();
    EXPECT_TRUE(main.classroom->fitAction()->isChecked());
    for (QSize size : {QSize(900, 600), QSize(1600, 1100), QSize(500, 420), QSize(1024, 768)}) {
        window->resize(size);
        // The fit reacts to the resize through events, so they have to run before the geometry is
        // read.
        QApplication::processEvents();
        const std::string when = std::to_string(size.width()) + "x" + std::to_string(size.height());
        expectStageInside(main, when.c_str());
        const QRect area = main.form.host()->rect(), stage = main.MainFrame.host()->geometry();
        // A fit has to fill one direction, give or take a pixel of rounding; lying inside alone
        // would also pass for a tiny stage. The stage is 777 by 553 at zoom 1, a ratio of about
        // 1.41: 900x600 (1.5) is limited by its height, 500x420 (1.19) by its width.
        EXPECT_TRUE(stage.width() >= area.width() - 1 || stage.height() >= area.height() - 1) << when;
    }
    // "Taille d'origine" ends the fit: the design size again, and resizes leave it.
    main.classroom->originalSizeAction()->trigger();
    EXPECT_FALSE(main.classroom->fitAction()->isChecked());
    EXPECT_DOUBLE_EQ(main.MainFrame.zoom(), 1.0);
    window->resize(1400, 900);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(main.MainFrame.zoom(), 1.0);
    EXPECT_EQ(main.MainFrame.host()->size(), QSize(777, 553));
}

TEST_F(WindowKeys, FullScreenFitsTheStageAndGivesTheWindowBack)
{
    MainForm main;
    showAndWait(main);
    QMainWindow* window = main.form.window();
    main.classroom->setZoom(1.25);
    window->resize(1000, 700);
    QApplication::processEvents();
    // Taken after the events have run, so it is the size the window really got, which may differ
    // from the one asked for.
    const QSize before = window->size();

    QTest::keyClick(window, Qt::Key_F11);
    QApplication::processEvents();
    EXPECT_TRUE(main.form.fullScreen());
    EXPECT_TRUE(main.classroom->fullScreenAction()->isChecked());
    expectStageInside(main, "full screen");
    // Tells a fit from a zoom left alone, provided the screen's own fit does not come to 1.25, a
    // stage of about 971 by 691.
    EXPECT_NE(main.MainFrame.zoom(), 1.25) << "fitted to the screen";

    QTest::keyClick(window, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(main.form.fullScreen());
    EXPECT_FALSE(main.classroom->fullScreenAction()->isChecked());
    EXPECT_DOUBLE_EQ(main.MainFrame.zoom(), 1.25) << "the zoom from before";
    EXPECT_EQ(window->size(), before);

    // F11 leaves it as well; Escape outside full screen changes nothing.
    QTest::keyClick(window, Qt::Key_F11);
    QTest::keyClick(window, Qt::Key_F11);
    QApplication::processEvents();
    EXPECT_FALSE(main.form.fullScreen());
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(main.form.fullScreen());
    EXPECT_DOUBLE_EQ(main.MainFrame.zoom(), 1.25);
}

TEST_F(WindowKeys, EveryMenuTitleHasItsOwnAltLetterAndF10ReachesTheMenus)
{
    MainForm main;
    showAndWait(main);
    QMenuBar* bar = main.form.menuBar();
    std::set<QChar> letters;
    for (QAction* title : bar->actions()) {
        // mnemonic() is empty for a title without an Alt letter, so such a title fails here and is
        // passed over by the duplicate check below.
        const QKeySequence mnemonic = QKeySequence::mnemonic(title->text());
        EXPECT_FALSE(mnemonic.isEmpty()) << title->text().toStdString();
        const qsizetype at = title->text().indexOf(QLatin1Char('&'));
        if (at >= 0) {
            // Lower case makes "&S" and "&s" the same letter; insert() reports false in second
            // when the letter is already in the set.
            EXPECT_TRUE(letters.insert(title->text().at(at + 1).toLower()).second)
                << "letter used twice: " << title->text().toStdString();
        }
    }
    // The titles in the bar carry an "&" before their letter, but Caption has to give the plain
    // word.
    EXPECT_EQ(main.Menu1.Caption(0), QStringLiteral("Introduction"));
    EXPECT_EQ(main.Menu1.Caption(1), QStringLiteral("Sujets"));

    // F10 highlights the first title and takes the keyboard; Right moves on;
    // Escape gives the focus back.
    QWidget* focusBefore = QApplication::focusWidget();
    QTest::keyClick(main.form.window(), Qt::Key_F10);
    EXPECT_EQ(bar->activeAction(), main.Menu1.item(0));
    EXPECT_TRUE(bar->hasFocus());
    QTest::keyClick(bar, Qt::Key_Right);
    EXPECT_EQ(bar->activeAction(), main.Menu1.item(1));
    QTest::keyClick(bar, Qt::Key_Escape);
    EXPECT_EQ(bar->activeAction(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), focusBefore) << "the focus goes back where it was";

    // F10 then Return on "Introduction" opens the introduction window.
    QTest::keyClick(main.form.window(), Qt::Key_F10);
    QTest::keyClick(bar, Qt::Key_Return);
    EXPECT_TRUE(main.frmIntroduction.form.Visible());
    EXPECT_EQ(QApplication::focusWidget(), focusBefore);

    // F10, Right, Down opens "Sujets"; the arrow keys move inside it.
    main.form.window()->activateWindow();
    // The introduction window may have become the active one, and activateWindow() is only a
    // request, so the next keys wait until the main window is active again.
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.form.window()));
    QTest::keyClick(main.form.window(), Qt::Key_F10);
    QTest::keyClick(bar, Qt::Key_Right);
    QTest::keyClick(bar, Qt::Key_Down);
    QMenu* topics = main.Menu1.item(1)->menu();
    // Polled for up to two seconds because the popup may appear a little later; the keys below
    // need it open, hence ASSERT.
    ASSERT_TRUE(QTest::qWaitFor([&] { return topics->isVisible(); }, 2000)) << "Down opens \"Sujets\"";
    QTest::keyClick(topics, Qt::Key_Down);
    // Opening by keyboard highlights the entry at index 0, so a single Down arrives at index 1.
    EXPECT_EQ(topics->activeAction(), main.Menu2.item(1));
    QTest::keyClick(topics, Qt::Key_Escape);
    EXPECT_FALSE(topics->isVisible());
}

// A menu opened with the pointer and closed with Escape leaves the keyboard
// to the lesson at once: Home and End act without a click on the stage.
TEST_F(WindowKeys, TheLessonKeysActAsSoonAsAMenuClosesWithEscape)
{
    MainForm main;
    showAndWait(main);
    QMenuBar* bar = main.form.menuBar();
    QWidget* stage = main.MainPicture.host();
    ASSERT_TRUE(QTest::qWaitFor([&] { return stage->hasFocus(); }, 2000));
    for (QMenu* menu : {main.classroom->animationMenu(), main.classroom->viewMenu(), main.Menu1.item(1)->menu()}) {
        SCOPED_TRACE(menu->title().toStdString());
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 2000));
        QTest::keyClick(menu, Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->isVisible(); }, 2000));
        // The offscreen platform gives the activation to the closed menu's
        // window; the main window, active again, gives its focus back.
        main.form.window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.form.window()));
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == stage; }, 2000))
            << "the menu bar keeps the keyboard";
        EXPECT_EQ(bar->activeAction(), nullptr) << "no title stays highlighted";
        for (QAction* action : {main.timelineActions->restartAction(), main.timelineActions->endAction()}) {
            QSignalSpy triggered(action, &QAction::triggered);
            QTest::keyClick(QApplication::focusWidget(), action->shortcut()[0].key());
            EXPECT_EQ(triggered.count(), 1) << action->text().toStdString();
        }
    }
}

TEST_F(WindowKeys, AfterQuestionEveryLessonButtonTakesThePointer)
{
    MainForm main;
    showAndWait(main);
    main.Menu2.Click(2);
    QMainWindow* window = main.form.window();
    // Sends the click to the native window, not to the button, so Qt chooses the receiver by
    // position. A widget lying over the button would take the click and the test would notice.
    auto clickAt = [&](CommandButton& b) {
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                          b.widget()->mapTo(window, b.widget()->rect().center()));
    };
    clickAt(main.cmdTimeDelation);
    clickAt(main.cmdQuestion);
    ASSERT_TRUE(main.cmdRefTrain.Visible());

    // The three buttons shown side by side, none covering another, each the
    // widget the pointer finds at its middle; "Question" and "Réf. Train" at
    // the places the lesson gives them.
    CommandButton* shown[] = {&main.cmdQuestion, &main.cmdRefTrain, &main.cmdTimeDelation};
    for (CommandButton* a : shown) {
        SCOPED_TRACE(a->Caption().toStdString());
        EXPECT_TRUE(a->Visible());
        for (CommandButton* b : shown)
            if (a != b) {
                EXPECT_FALSE(a->widget()->geometry().intersects(b->widget()->geometry())) << b->Caption().toStdString();
            }
        // childAt() gives the visible child found at that point, so anything covering the button's
        // middle comes back in its place.
        QWidget* found = window->childAt(a->widget()->mapTo(window, a->widget()->rect().center()));
        EXPECT_EQ(found, a->widget());
    }
    EXPECT_DOUBLE_EQ(main.cmdQuestion.Left(), 50);
    EXPECT_DOUBLE_EQ(main.cmdRefTrain.Left(), 2465);

    // "Interprétation" by the pointer: its text again, the focus on "Question".
    main.lblComments.SetCaption(QString());
    clickAt(main.cmdTimeDelation);
    // The caption was emptied just before, so this text can only come from the click.
    EXPECT_TRUE(main.lblComments.Caption().startsWith("Le temps impropre"));
    EXPECT_TRUE(main.cmdQuestion.widget()->hasFocus());
}

// The DISABLED_ prefix keeps this out of an ordinary run, and the isChild check skips it when
// disabled tests are run directly.
TEST(WindowKeysChild, DISABLED_CtrlQDuringFrames)
{
    if (!child::isChild("CtrlQDuringFrames"))
        GTEST_SKIP() << "runs in a child process";
    MainForm main;
    main.Show();
    if (!QTest::qWaitForWindowActive(main.form.window()))
        child::mark("window not active");
    EventPump& pump = EventPump::instance();
    pump.setFrameHook([&](long frame) {
        // Tested before the key is sent: in frame 3 itself quitting() is still false, so the
        // marker can only come from a later frame.
        if (pump.quitting())
            child::mark("frame after ctrl+q");
        if (frame == 3) {
            child::mark("ctrl+q");
            QTest::keyClick(main.MainPicture.host(), Qt::Key_Q, Qt::ControlModifier);
        }
    });
    // A zero timer fires only once exec() is running, so the lesson plays inside the event loop
    // that Ctrl+Q has to end.
    QTimer::singleShot(0, [&] { main.Menu2.Click(1); });
    QApplication::exec();
    child::mark(main.lblComments.Caption().startsWith(QStringLiteral("Longueur du train")) ? "the lesson ended"
                                                                                           : "event loop ended");
}

// A signal to end comes while a lesson waits on a modal dialog (a save
// dialog, a message): the dialog's own event loop must not hold the end.
TEST(WindowKeysChild, DISABLED_EndSignalDuringADialog)
{
    if (!child::isChild("EndSignalDuringADialog"))
        GTEST_SKIP() << "runs in a child process";
    Application::quitOnSignals();
    MainForm main;
    main.Show();
    EventPump& pump = EventPump::instance();
    pump.setFrameHook([&](long frame) {
        if (pump.quitting())
            child::mark("frame after the signal");
        if (frame != 3)
            return;
        QMessageBox box(QMessageBox::Information, QStringLiteral("KESTRAVO"), QStringLiteral("?"),
                        QMessageBox::Ok, main.form.window());
        QTimer::singleShot(50, [] {
            child::mark("sigterm");
            ::raise(SIGTERM);
        });
        box.exec();
        child::mark("dialog closed");
    });
    QTimer::singleShot(0, [&] { main.Menu2.Click(1); });
    QApplication::exec();
    child::mark("event loop ended");
}

TEST(WindowKeysEnds, AnEndSignalClosesAModalDialog)
{
    const child::Result r = child::run("WindowKeysChild", "EndSignalDuringADialog", 20000);
    ASSERT_TRUE(r.exitedCleanly()) << r.output.toStdString();
    EXPECT_TRUE(r.has("sigterm")) << r.output.toStdString();
    EXPECT_TRUE(r.has("dialog closed")) << r.output.toStdString();
    EXPECT_FALSE(r.has("frame after the signal")) << r.output.toStdString();
    EXPECT_EQ(r.markers.last(), "event loop ended") << r.output.toStdString();
}

TEST(WindowKeysEnds, CtrlQEndsTheProgramLikeQuit)
{
    const child::Result r = child::run("WindowKeysChild", "CtrlQDuringFrames");
    ASSERT_TRUE(r.exitedCleanly()) << r.output.toStdString();
    // Without this, a child that never sent the key would pass the next check for nothing.
    EXPECT_TRUE(r.has("ctrl+q")) << r.output.toStdString();
    EXPECT_FALSE(r.has("frame after ctrl+q")) << r.output.toStdString();
    EXPECT_EQ(r.markers.last(), "event loop ended") << "the lesson stopped, the event loop ended\n"
                                                    << r.output.toStdString();
}
