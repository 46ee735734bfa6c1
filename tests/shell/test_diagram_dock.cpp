// Where "Diagramme d'espace-temps" shows on the test screen (800x600): its own
// window beside a stage that leaves room for it, else a panel docked in the
// main window on the side chosen, within the screen and off the stage; in full
// screen the stage and the diagram side by side. Closed, Ctrl+D reopens it.
#include "diagram/SpacetimeDiagramView.h"
#include "diagram/SpacetimeWindow.h"
#include "shell/ClassroomMenus.h"
#include "diagram/DiagramDock.h"
#include "shell/MainForm.h"
#include "shell/PresentationMode.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QDockWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

namespace {

std::string s(const QRect& r)
{
    return QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y()).toStdString();
}

class DiagramDockTest : public ::testing::Test {
protected:
    MainForm main;
    QMainWindow* window = main.form.window();
    DiagramDock& host = *main.classroom->diagramDock();

    void SetUp() override
    {
        main.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    QRect available() const { return window->screen()->availableGeometry(); }
    // The main window's frame over the whole available area.
    void fill()
    {
        const QMargins frame(window->geometry().left() - window->frameGeometry().left(),
                             window->geometry().top() - window->frameGeometry().top(),
                             window->frameGeometry().right() - window->geometry().right(),
                             window->frameGeometry().bottom() - window->geometry().bottom());
        window->setGeometry(available().marginsRemoved(frame));
        QApplication::processEvents();
    }
    SpacetimeWindow* open()
    {
        QTest::keyClick(window, Qt::Key_D, Qt::ControlModifier);
        QApplication::processEvents();
        return host.diagram();
    }
    // The stage's part of the main window, on the screen.
    QRect stage() const
    {
        const QWidget* central = window->centralWidget();
        return QRect(central->mapToGlobal(QPoint(0, 0)), central->size());
    }
    QRect docked() const { return QRect(host.dock()->mapToGlobal(QPoint(0, 0)), host.dock()->size()); }
};

} // namespace

TEST_F(DiagramDockTest, DocksOnTheSideChosenWhenTheScreenHasNoRoomBeside)
{
    fill();
    const struct {
        DockSide side;
        Qt::DockWidgetArea area;
    } cases[] = {{DockSide::Right, Qt::RightDockWidgetArea},
                 {DockSide::Left, Qt::LeftDockWidgetArea},
                 {DockSide::Below, Qt::BottomDockWidgetArea}};
    SpacetimeWindow* first = nullptr;
    for (const auto& c : cases) {
        host.setSide(c.side);
        SpacetimeWindow* w = open();
        ASSERT_NE(w, nullptr);
        if (!first)
            first = w;
        EXPECT_EQ(w, first) << "one diagram";
        EXPECT_FALSE(w->isWindow()) << int(c.side);
        EXPECT_TRUE(w->isVisible()) << int(c.side);
        EXPECT_EQ(window->dockWidgetArea(host.dock()), c.area) << int(c.side);
        EXPECT_FALSE(docked().intersects(stage())) << int(c.side) << " " << s(docked()) << " " << s(stage());
        EXPECT_TRUE(available().contains(window->frameGeometry())) << int(c.side) << s(window->frameGeometry());
        EXPECT_TRUE(available().contains(docked())) << int(c.side);
        EXPECT_GT(docked().width() * docked().height(), 0) << int(c.side);
        // Closed by its own button, Ctrl+D brings it back.
        host.dock()->close();
        QApplication::processEvents();
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(open(), w);
        EXPECT_TRUE(w->isVisible()) << int(c.side);
        host.dock()->close();
    }
    EXPECT_EQ(window->findChildren<SpacetimeWindow*>().size(), 1);
}

// A hidden main window has no room to give: the diagram opens as a window of
// its own. Shown and filling the screen, the main window takes the same
// diagram in its panel; hidden again, the diagram goes back to a window.
TEST_F(DiagramDockTest, MovesBetweenAWindowAndThePanel)
{
    window->hide();
    SpacetimeWindow* w = SpacetimeWindow::open(window, 777);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isWindow());
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(host.dock()->isVisible());
    EXPECT_TRUE(available().contains(w->frameGeometry()));
    w->close();

    main.Show();
    fill();
    EXPECT_EQ(open(), w);
    EXPECT_FALSE(w->isWindow());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(host.dock()->isVisible());

    host.dock()->close();
    window->hide();
    EXPECT_EQ(SpacetimeWindow::open(window, 777), w);
    EXPECT_TRUE(w->isWindow());
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(host.dock()->isVisible());
    // Its keys are its window's own again.
    QGuiApplication::clipboard()->clear();
    QApplication::setActiveWindow(w);
    QTest::keyClick(w->diagram(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), w->tableText());
    w->close();
}

// Full screen and presentation mode: the fitted stage at the left, the diagram
// at the right, both on the screen, neither over the other; leaving gives the
// side chosen back.
TEST_F(DiagramDockTest, FullScreenPutsTheStageAndTheDiagramSideBySide)
{
    fill();
    host.setSide(DockSide::Left);
    SpacetimeWindow* w = open();
    ASSERT_NE(w, nullptr);
    for (QAction* mode : {main.classroom->fullScreenAction(), main.presentation->action()}) {
        mode->trigger();
        QApplication::processEvents();
        ASSERT_TRUE(window->isFullScreen());
        const QRect screen = window->screen()->geometry();
        EXPECT_EQ(window->dockWidgetArea(host.dock()), Qt::RightDockWidgetArea);
        EXPECT_FALSE(docked().intersects(stage()));
        EXPECT_TRUE(screen.contains(docked()));
        EXPECT_TRUE(screen.contains(stage()));
        EXPECT_LE(stage().right(), docked().left());
        EXPECT_EQ(docked().right(), screen.right());
        EXPECT_GE(docked().width(), screen.width() / 4) << "a diagram one can read";
        EXPECT_GE(stage().width(), screen.width() / 2);
        // The diagram's least width, where 45 % of the screen allows it (then
        // no scroll bar across the panel).
        EXPECT_GE(docked().width(), std::min(w->minimumSizeHint().width(), screen.width() * 9 / 20));
        mode->trigger();
        QApplication::processEvents();
        EXPECT_FALSE(window->isFullScreen());
        EXPECT_EQ(host.side(), DockSide::Left) << "full screen's side is not the user's choice";
        EXPECT_EQ(window->dockWidgetArea(host.dock()), Qt::LeftDockWidgetArea);
    }
}

// As a panel its keys work while the focus is in it, and the main window's
// same keys still do their own work elsewhere.
TEST_F(DiagramDockTest, KeysOfThePanelAndOfTheStageEachDoTheirWork)
{
    fill();
    SpacetimeWindow* w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_FALSE(w->isWindow());
    main.Menu2.Click(2);
    main.cmdTimeDelation.widget()->click();
    QApplication::setActiveWindow(window);

    QGuiApplication::clipboard()->clear();
    w->tableView()->setFocus();
    QTest::keyClick(w->tableView(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_FALSE(w->tableText().isEmpty());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), w->tableText());

    const double stageZoom = main.classroom->zoom();
    QTest::keyClick(w->diagram(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_GT(w->zoom(), 1.0);
    EXPECT_EQ(main.classroom->zoom(), stageZoom);

    QGuiApplication::clipboard()->clear();
    main.MainPicture.host()->setFocus();
    QTest::keyClick(main.MainPicture.host(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());
    QTest::keyClick(main.MainPicture.host(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_GT(main.classroom->zoom(), stageZoom);
}
