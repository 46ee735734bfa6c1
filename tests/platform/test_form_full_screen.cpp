// A window asked to go full screen is not fitted to its own size while the
// request is under way, even when the window system still reports the state
// it had before (an X window manager can, between the request and its
// answer): once the answer comes, the window covers the whole screen. Left by
// the program's own command, the window is fitted again.
#include "platform/Form.h"

#include <QApplication>
#include <QMainWindow>
#include <QScreen>
#include <gtest/gtest.h>

TEST(FormFullScreen, ALateReportOfTheStateBeforeDoesNotShrinkTheWindow)
{
    Form form(QStringLiteral("essai"), 9000, 6000);
    form.SetVisible(true);
    QApplication::processEvents();
    QMainWindow* window = form.window();
    const QRect normal = window->geometry();
    form.setFullScreen(true);
    QApplication::processEvents();
    const QRect screen = window->screen()->geometry();
    ASSERT_EQ(window->geometry(), screen);

    // The state before, reported late, and meanwhile a new outer size asked.
    window->overrideWindowState(Qt::WindowNoState);
    form.SetHeight(form.Height() - 1500);
    window->overrideWindowState(Qt::WindowFullScreen);
    QApplication::processEvents();
    EXPECT_EQ(window->geometry(), screen);

    form.setFullScreen(false);
    QApplication::processEvents();
    EXPECT_FALSE(form.fullScreen());
    EXPECT_EQ(window->geometry().size(), normal.size());
    form.SetHeight(form.Height() - 1500);
    QApplication::processEvents();
    EXPECT_LT(window->geometry().height(), normal.height());
}
