// "Mode présentation" as a teacher with a clicker uses it: F5 shows the stage
// alone in full screen, the keys still work with the menu bar hidden, the
// bars come back at the screen's edges, "next" presses the button the lesson
// waits on, the diagram goes beside the stage, and Esc or F5 give back the
// window as it was.
#include "diagram/SpacetimeDiagramView.h"
#include "diagram/SpacetimeWindow.h"
#include "platform/EventPump.h"
#include "shell/ClassroomMenus.h"
#include "diagram/DiagramDock.h"
#include "shell/MainForm.h"
#include "shell/PresentationMode.h"
#include "texts/Comments.h"
#include "timeline/LessonStatusBar.h"

#include <QAction>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::string s(const QString& text) { return text.toStdString(); }

class Presentation : public ::testing::Test {
protected:
    MainForm main;
    QMainWindow* window = main.form.window();
    PresentationMode& mode = *main.presentation;

    void SetUp() override
    {
        main.Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    void TearDown() override
    {
        EventPump::instance().setFrameHook(nullptr);
        EventPump::instance().setPaused(false);
    }
    void key(Qt::Key k)
    {
        QTest::keyClick(window, k);
        QApplication::processEvents();
    }
    bool barsShown() const { return window->menuBar()->isVisible() || window->statusBar()->isVisible(); }
};

} // namespace

TEST_F(Presentation, IsInTheViewMenuAndLeavesTheWindowAsItWas)
{
    QAction* item = mode.action();
    EXPECT_EQ(s(item->text()), "Mode présentation");
    EXPECT_EQ(item->shortcut(), QKeySequence(Qt::Key_F5));
    EXPECT_TRUE(main.classroom->viewMenu()->actions().contains(item));

    main.classroom->setZoom(1.25);
    window->resize(1000, 700);
    QApplication::processEvents();
    const QSize before = window->size();

    for (Qt::Key leave : {Qt::Key_Escape, Qt::Key_F5}) {
        SCOPED_TRACE(leave == Qt::Key_Escape ? "Esc" : "F5");
        key(Qt::Key_F5);
        EXPECT_TRUE(mode.active());
        EXPECT_TRUE(item->isChecked());
        EXPECT_TRUE(main.form.fullScreen());
        EXPECT_TRUE(main.classroom->fitAction()->isChecked()) << "the stage fitted";
        EXPECT_FALSE(barsShown());
        const QRect stage(main.MainFrame.host()->mapTo(window, QPoint(0, 0)), main.MainFrame.host()->size());
        EXPECT_TRUE(window->rect().contains(stage)) << "the stage whole on the screen";

        // The menus' keys work with the menu bar hidden.
        key(Qt::Key_P);
        EXPECT_TRUE(EventPump::instance().paused());
        key(Qt::Key_P);
        EXPECT_FALSE(EventPump::instance().paused());

        key(leave);
        EXPECT_FALSE(mode.active());
        EXPECT_FALSE(item->isChecked());
        EXPECT_FALSE(main.form.fullScreen());
        EXPECT_TRUE(window->menuBar()->isVisible());
        EXPECT_TRUE(window->statusBar()->isVisible());
        EXPECT_DOUBLE_EQ(main.MainFrame.zoom(), 1.25) << "the zoom from before";
        EXPECT_EQ(window->size(), before);
    }

    // From full screen, leaving the mode stays in full screen; Esc then leaves it.
    key(Qt::Key_F11);
    key(Qt::Key_F5);
    key(Qt::Key_Escape);
    EXPECT_FALSE(mode.active());
    EXPECT_TRUE(main.form.fullScreen());
    key(Qt::Key_Escape);
    EXPECT_FALSE(main.form.fullScreen());
}

// The menu bar while the pointer rests at the top edge or on the bar, the
// status bar at the bottom edge; neither elsewhere.
TEST_F(Presentation, TheBarsComeBackAtTheirEdges)
{
    mode.setActive(true);
    QApplication::processEvents();
    const int h = window->height();
    struct Case {
        const char* where;
        int y;
        bool menus, status;
    };
    const Case cases[] = {
        {"middle", h / 2, false, false}, {"top edge", 0, true, false},
        {"on the menu bar", 5, true, false}, {"middle again", h / 2, false, false},
        {"bottom edge", h - 1, false, true}, {"on the status bar", h - 8, false, true},
        {"top edge", 1, true, false},
    };
    for (const Case& c : cases) {
        mode.pointerAt(QPoint(window->width() / 2, c.y));
        EXPECT_EQ(window->menuBar()->isVisible(), c.menus) << c.where;
        EXPECT_EQ(window->statusBar()->isVisible(), c.status) << c.where;
    }
    mode.setActive(false);
}

// Page Down ("next") presses the button the time dilation lesson waits on at
// each step, then moves a running lesson a second on; Page Up goes back.
TEST_F(Presentation, NextPressesTheWaitingButtonOrMovesASecond)
{
    mode.setActive(true);
    main.Menu2.Click(2);
    ASSERT_TRUE(main.cmdTimeDelation.Visible());

    key(Qt::Key_PageDown); // Interprétation
    EXPECT_TRUE(main.cmdQuestion.Visible());
    EXPECT_EQ(main.lblComments.Caption(), Comments().Title5());
    key(Qt::Key_PageDown); // Question
    EXPECT_TRUE(main.cmdRefTrain.Visible());
    EXPECT_EQ(main.lblComments.Caption(), Comments().Title8());

    // Réf. Train plays; while it plays, next and back move a second.
    std::vector<std::string> log;
    int step = 0;
    EventPump& pump = EventPump::instance();
    pump.setFrameHook([&](long) {
        const long shown = pump.lessonFrames() - 2;
        if (step == 0 && shown == 100) {
            pump.setPaused(true);
            ++step;
            QTest::keyClick(window, Qt::Key_PageDown);
        } else if (step == 1) {
            log.push_back(s(main.statusBar->positionText()));
            ++step;
            QTest::keyClick(window, Qt::Key_PageUp);
        } else if (step == 2) {
            log.push_back(s(main.statusBar->positionText()));
            ++step;
            pump.setPaused(false);
        }
    });
    key(Qt::Key_PageDown); // Réf. Train
    pump.setFrameHook(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"image 161 / 738", "image 101 / 738"}));
    EXPECT_EQ(s(main.statusBar->lessonText()), s(main.cmdRefTrain.Caption()) + " (terminée)");
    mode.setActive(false);
}

// An open diagram goes beside the fitted stage, at the screen's right edge,
// the two sharing the screen with nothing over the stage.
TEST_F(Presentation, TheOpenDiagramGoesBesideTheStage)
{
    SpacetimeWindow* diagram = SpacetimeWindow::open(window, main.MainPicture.surface().ScaleWidth());
    ASSERT_NE(diagram, nullptr);
    QApplication::processEvents();
    mode.setActive(true);
    QApplication::processEvents();
    const QRect screen = window->screen()->geometry();
    const QWidget* stage = main.MainFrame.host();
    const QRect shown(stage->mapToGlobal(QPoint(0, 0)), stage->size());
    const QWidget* panel = main.classroom->diagramDock()->dock();
    const QRect placed(panel->mapToGlobal(QPoint(0, 0)), panel->size());
    EXPECT_TRUE(diagram->isVisible());
    EXPECT_FALSE(diagram->isWindow()) << "a panel of the full screen window";
    EXPECT_EQ(placed.right(), screen.right()) << "at the screen's right edge";
    EXPECT_GE(placed.width(), std::min(screen.width(), std::max(320, screen.width() / 3)));
    EXPECT_TRUE(screen.contains(placed));
    EXPECT_FALSE(placed.intersects(shown)) << "beside the stage, not over it";
    mode.setActive(false);
    diagram->close();
}

// What the class looks at: the plot alone in the panel, whether the diagram
// was open before F5 or opened during it; leaving gives every control back.
TEST_F(Presentation, TheDiagramPanelShowsThePlotAloneAndGetsItsControlsBack)
{
    main.Menu2.Click(2); // time dilation, to its end: the table has rows
    auto visibleControls = [](const QWidget* diagram) {
        QStringList shown;
        for (QWidget* w : diagram->findChildren<QWidget*>()) {
            if (w->isVisible() && (qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractItemView*>(w)
                                   || (qobject_cast<QLabel*>(w) && !qobject_cast<QLabel*>(w)->text().isEmpty())))
                shown << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ')
                             + w->property("text").toString();
        }
        return shown;
    };
    for (bool openedFirst : {true, false}) {
        SCOPED_TRACE(openedFirst ? "open before" : "opened in presentation");
        SpacetimeWindow* diagram = nullptr;
        if (openedFirst) {
            diagram = SpacetimeWindow::open(window, main.MainPicture.surface().ScaleWidth());
            QApplication::processEvents();
        }
        mode.setActive(true);
        QApplication::processEvents();
        if (!openedFirst) {
            diagram = SpacetimeWindow::open(window, main.MainPicture.surface().ScaleWidth());
            QApplication::processEvents();
        }
        ASSERT_NE(diagram, nullptr);
        const QWidget* panel = main.classroom->diagramDock()->dock();
        ASSERT_TRUE(panel->isVisible());
        EXPECT_TRUE(diagram->diagram()->isVisible());
        EXPECT_EQ(visibleControls(diagram), QStringList()) << "only the plot shows";
        const QRect plot(diagram->diagram()->mapTo(panel, QPoint(0, 0)), diagram->diagram()->size());
        EXPECT_GE(plot.height(), panel->height() * 9 / 10) << "the plot takes the panel's height";
        EXPECT_GE(plot.width(), panel->width() * 9 / 10) << "and its width";

        mode.setActive(false);
        QApplication::processEvents();
        EXPECT_TRUE(diagram->tableView()->isVisible()) << "the table comes back";
        const QStringList back = visibleControls(diagram);
        for (const char* kind : {"QRadioButton", "QCheckBox", "QPushButton"})
            EXPECT_TRUE(back.join(QLatin1Char('|')).contains(QLatin1String(kind))) << kind << " come back";
        diagram->close();
        QApplication::processEvents();
    }
}
