// The laboratory at a screen scale factor other than 1: the first frame on
// screen is the picture a resize paints afresh (the kept images are made at
// the screen's ratio from the first paint on), the window fits a 1920 x 1080
// screen at that scale and its table shows rows.
// The scale factor is read when the program starts: each factor runs in a
// child process of its own.
#include "ChildProcess.h"

#include "labwindow/LabDiagramView.h"
#include "labwindow/LabEventsModel.h"
#include "labwindow/LabSceneView.h"
#include "labwindow/LaboratoryWindow.h"

#include <QApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTableView>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// What the screen holds of `widget`'s window, cut to the widget, in device pixels.
QImage onScreen(QWidget* widget)
{
    QScreen* screen = widget->window()->screen();
    const QImage window =
        screen->grabWindow(widget->window()->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = widget->devicePixelRatioF();
    const QRect inWindow(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
    return window.copy(QRectF(QPointF(inWindow.topLeft()) * ratio, QSizeF(inWindow.size()) * ratio).toAlignedRect());
}

void firstFrameAtScale()
{
    const double wanted = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
    LaboratoryWindow window;
    ASSERT_TRUE(window.openScenario(QStringLiteral("jumeaux")));
    window.setWindowState(Qt::WindowNoState);
    window.resize(900, 600);
    window.show();
    QApplication::processEvents();
    ASSERT_DOUBLE_EQ(window.devicePixelRatioF(), wanted);
    // It fits a 1920 x 1080 screen at this scale, its frame included, and
    // its table shows rows, not its header alone.
    const QSize least = window.minimumSizeHint();
    EXPECT_LE(least.width() + 8, 1920 / wanted);
    EXPECT_LE(least.height() + 32, 1080 / wanted);
    for (QTableView* table : window.findChildren<QTableView*>())
        if (table->model() == static_cast<QAbstractItemModel*>(window.events())) {
            EXPECT_GE(table->viewport()->height(), 3 * table->verticalHeader()->defaultSectionSize());
        }
    const QImage firstDiagram = onScreen(window.diagram());
    const QImage firstScene = onScreen(window.scene());
    ASSERT_FALSE(firstDiagram.isNull());

    window.resize(960, 640);
    QApplication::processEvents();
    window.resize(900, 600);
    QApplication::processEvents();
    EXPECT_EQ(firstDiagram, onScreen(window.diagram()));
    EXPECT_EQ(firstScene, onScreen(window.scene()));

    // The time moved on paints what a resize paints at that time too.
    window.setTime((window.timeSpan().from + window.timeSpan().to) / 2);
    QApplication::processEvents();
    const QImage moved = onScreen(window.diagram());
    window.resize(960, 640);
    QApplication::processEvents();
    window.resize(900, 600);
    QApplication::processEvents();
    EXPECT_EQ(moved, onScreen(window.diagram()));
    child::mark("checked");
}

} // namespace

TEST(LabScaleFactor, DISABLED_FirstFrame)
{
    if (child::isChild("FirstFrame"))
        firstFrameAtScale();
}

TEST(LabScaleFactor, FirstFrameEqualsTheFrameAfterAResize)
{
    child::expectCheckedAtEachScaleFactor("LabScaleFactor", "FirstFrame");
}
