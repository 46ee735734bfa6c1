// The main window at a screen scale factor other than 1 (1.25, 1.5, 2 on a
// 1920x1080 screen): nothing of it clipped. The stage lies inside the
// window, the lesson buttons hold their captions, the comment its text, the
// status bar its texts, and so in full screen and in presentation mode with
// the diagram beside the stage. The scale factor is read when the program
// starts: each factor runs in a child process of its own.
#include "ChildProcess.h"

#include "diagram/SpacetimeWindow.h"
#include "shell/MainForm.h"
#include "shell/PresentationMode.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

namespace {

std::string s(const QRect& r)
{
    return QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y()).toStdString();
}

QRect inWindow(const QWidget* w)
{
    return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
}

// Every visible control of the main window whole in the window, and its text
// whole in the control.
void expectNothingClipped(MainForm& main, const char* when)
{
    SCOPED_TRACE(when);
    QMainWindow* window = main.form.window();
    const QRect area = window->rect();
    const QRect central = inWindow(window->centralWidget());
    EXPECT_TRUE(central.contains(inWindow(main.MainFrame.host())))
        << "the stage " << s(inWindow(main.MainFrame.host())) << " in " << s(central);
    for (CommandButton* b : {&main.cmdTrain, &main.cmdTimeDelation, &main.cmdRefTrain, &main.cmdQuestion, &main.cmdQuit}) {
        QPushButton* button = b->widget();
        if (!button->isVisible())
            continue;
        EXPECT_TRUE(area.contains(inWindow(button))) << button->text().toStdString();
        EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), button->width() - 4)
            << "\"" << button->text().toStdString() << "\" in " << button->width() << " pixels";
        EXPECT_LE(button->fontMetrics().height(), button->height()) << button->text().toStdString();
    }
    QLabel* comment = main.lblComments.widget();
    const QRect text = comment->fontMetrics().boundingRect(comment->contentsRect(), Qt::TextWordWrap | Qt::AlignLeft,
                                                           comment->text());
    EXPECT_LE(text.height(), comment->contentsRect().height()) << "the comment: " << comment->text().toStdString();
    for (int i = 0; i <= 4; ++i) {
        QLabel* reading = main.lblTimer(i).widget();
        if (!reading->isVisible() || reading->text().isEmpty())
            continue;
        EXPECT_LE(reading->fontMetrics().horizontalAdvance(reading->text()), reading->width())
            << reading->text().toStdString();
    }
    QStatusBar* status = window->statusBar();
    if (status->isVisible()) {
        EXPECT_TRUE(area.contains(inWindow(status))) << s(inWindow(status));
        for (QLabel* label : status->findChildren<QLabel*>()) {
            if (!label->isVisible() || label->text().isEmpty())
                continue;
            EXPECT_TRUE(inWindow(status).contains(inWindow(label))) << label->text().toStdString();
            EXPECT_LE(label->fontMetrics().height(), label->height()) << label->text().toStdString();
        }
    }
}

void atScaleFactor()
{
    const double wanted = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
    MainForm main;
    main.Show();
    QMainWindow* window = main.form.window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    ASSERT_DOUBLE_EQ(window->devicePixelRatioF(), wanted);
    EXPECT_TRUE(window->screen()->availableGeometry().contains(window->frameGeometry()))
        << s(window->frameGeometry()) << " on " << s(window->screen()->availableGeometry());

    main.Menu2.Click(2); // time dilation, to its end: its longest comment, two buttons
    QApplication::processEvents();
    expectNothingClipped(main, "the window");
    main.cmdTimeDelation.widget()->click();
    QApplication::processEvents();
    expectNothingClipped(main, "after Interprétation");

    ASSERT_NE(SpacetimeWindow::open(window, main.MainPicture.surface().ScaleWidth()), nullptr);
    main.presentation->setActive(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->isFullScreen(); }, 5000));
    QApplication::processEvents();
    expectNothingClipped(main, "presentation with the diagram");
    main.presentation->setActive(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isFullScreen(); }, 5000));
    QApplication::processEvents();
    expectNothingClipped(main, "back in the window");
    child::mark("checked");
}

} // namespace

TEST(MainWindowScaleFactor, DISABLED_NothingClipped)
{
    if (child::isChild("NothingClipped"))
        atScaleFactor();
}

TEST(MainWindowScaleFactor, NothingClippedAtEachFactor)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    child::expectCheckedAtEachScaleFactor("MainWindowScaleFactor", "NothingClipped",
                                          {child::offscreenScreen(dir, 1920, 1080)});
}
