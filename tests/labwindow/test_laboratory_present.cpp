// The laboratory in a classroom: the size it opens at on each screen and the
// size it remembers, its zoom measured on the readings it paints, its
// splitters, and F5's presentation (what it shows and hides, the time's strip
// from the bottom edge, Escape and F5 to leave).
#include "SaveHelpers.h"

#include "labwindow/LabDiagramView.h"
#include "labwindow/LabEventsModel.h"
#include "labwindow/LabSceneView.h"
#include "labwindow/LabZoom.h"
#include "labwindow/LaboratoryWindow.h"
#include "platform/Screen.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QSplitter>
#include <QTableView>
#include <QTextBrowser>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The height, in pixels, of the tallest run of rows holding near-black ink
// under a clock's centre, across the width of its reading: the reading's
// digits (the face's ring is lighter, the hand red, the name grey).
int readingInkHeight(const QImage& scene, const LabSceneView::ShownClock& clock, double halfWidth)
{
    const int left = std::max(0, int(clock.centre.x() - halfWidth)),
              right = std::min(scene.width() - 1, int(clock.centre.x() + halfWidth));
    int best = 0, run = 0;
    for (int y = int(clock.centre.y()) + 2; y < scene.height(); ++y) {
        bool ink = false;
        for (int x = left; x <= right && !ink; ++x) {
            const QColor c = scene.pixelColor(x, y);
            ink = std::max({c.red(), c.green(), c.blue()}) < 25;
        }
        run = ink ? run + 1 : 0;
        best = std::max(best, run);
    }
    return best;
}

// The smallest reading's ink height among the clocks the scene shows.
int smallestReading(LaboratoryWindow& window)
{
    QApplication::processEvents();
    const QImage image = window.scene()->grab().toImage();
    const QFontMetricsF metrics(window.scene()->font());
    int smallest = 1 << 20;
    for (const LabSceneView::ShownClock& clock : window.scene()->shownClocks())
        smallest = std::min(smallest, readingInkHeight(image, clock, metrics.horizontalAdvance(clock.reading) / 2));
    EXPECT_FALSE(window.scene()->shownClocks().empty());
    return smallest;
}

class LaboratoryPresentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<LaboratoryWindow>();
        ASSERT_TRUE(window->openScenario(QStringLiteral("train-einstein")));
        window->setWindowState(Qt::WindowNoState);
        window->resize(1000, 700);
        window->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        window.reset();
        Screen::setSizeForTesting(0, 0);
    }

    saving::ScratchSettings settings;
    std::unique_ptr<LaboratoryWindow> window;
};

} // namespace

// Maximised up to 1920 x 1080; on 90 % of a larger screen, centred.
TEST(LaboratoryWindowSize, OpensToTheScreen)
{
    saving::ScratchSettings settings;
    struct Case {
        int width, height;
        bool maximised;
    };
    for (const Case c : {Case{1024, 768, true}, Case{1366, 768, true}, Case{1920, 1080, true},
                         Case{2560, 1440, false}, Case{3840, 2160, false}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        Screen::setSizeForTesting(c.width, c.height);
        LaboratoryWindow window;
        const QRect area(0, 0, c.width, c.height);
        const QRect normal = window.geometry();
        window.show();
        EXPECT_EQ(bool(window.windowState() & Qt::WindowMaximized), c.maximised);
        EXPECT_TRUE(area.contains(normal));
        // Not maximised: the frame around it is 90 % of the screen each way.
        EXPECT_NEAR(normal.width() + 8, 0.9 * c.width, 1);
        EXPECT_NEAR(normal.height() + 32, 0.9 * c.height, 1);
        EXPECT_NEAR(normal.center().x(), area.center().x(), 2);
    }
    Screen::setSizeForTesting(0, 0);
}

// Closed at a size of the user's, it opens at that size next time.
TEST(LaboratoryWindowSize, RemembersTheSizeItWasClosedAt)
{
    saving::ScratchSettings settings;
    Screen::setSizeForTesting(1366, 768);
    QSize left;
    {
        LaboratoryWindow window;
        window.setWindowState(Qt::WindowNoState);
        window.setGeometry(60, 50, 860, 580);
        window.show();
        QApplication::processEvents();
        left = window.geometry().size();
        window.close();
    }
    LaboratoryWindow again;
    EXPECT_EQ(again.geometry().size(), left);
    again.show();
    EXPECT_FALSE(again.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(left, QSize(860, 580));
    Screen::setSizeForTesting(0, 0);
}

// "Grand affichage" is off in empty settings and opens as the user left it:
// ticked, or unticked by Ctrl+0; presenting, which sets the classroom zoom
// for its own time, changes nothing of it.
TEST(LaboratoryWindowSize, RemembersGrandAffichage)
{
    saving::ScratchSettings settings;
    auto opened = [](auto&& what) {
        LaboratoryWindow window;
        window.openScenario(QStringLiteral("train-einstein"));
        window.show();
        QApplication::processEvents();
        const bool large = window.largeDisplay()->isChecked();
        EXPECT_EQ(window.zoom() > 1, large);
        if (large) {
            EXPECT_DOUBLE_EQ(window.zoom(), window.classroomZoom());
        }
        what(window);
        return large;
    };
    EXPECT_FALSE(opened([](LaboratoryWindow& w) { w.largeDisplay()->click(); }));
    EXPECT_TRUE(opened([](LaboratoryWindow& w) {
        w.setPresenting(true);
        w.setPresenting(false);
    }));
    EXPECT_TRUE(opened([](LaboratoryWindow& w) { QTest::keyClick(&w, Qt::Key_0, Qt::ControlModifier); }));
    EXPECT_FALSE(opened([](LaboratoryWindow& w) {
        w.setPresenting(true);
        EXPECT_TRUE(w.largeDisplay()->isChecked());
        w.setPresenting(false);
        EXPECT_FALSE(w.largeDisplay()->isChecked());
    }));
    EXPECT_FALSE(opened([](LaboratoryWindow&) {}));
}

// Ctrl+plus, Ctrl+minus, Ctrl+0 and Ctrl+wheel zoom the readings as painted;
// "Grand affichage" sets the classroom zoom and says so.
TEST_F(LaboratoryPresentTest, ZoomScalesTheReadingsAsPainted)
{
    const int usual = smallestReading(*window);
    ASSERT_GT(usual, 4);
    window->setZoom(2);
    EXPECT_EQ(window->scene()->zoom(), 2);
    EXPECT_EQ(window->diagram()->zoom(), 2);
    EXPECT_NEAR(smallestReading(*window), 2 * usual, 2);

    QTest::keyClick(window.get(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(window->zoom(), 1);
    EXPECT_EQ(smallestReading(*window), usual);
    QTest::keyClick(window.get(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(window->zoom(), labzoom::Step);
    QTest::keyClick(window.get(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(window->zoom(), 1);
    // Zoomed out no further than the usual size.
    QTest::keyClick(window.get(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(window->zoom(), 1);

    // The wheel with Ctrl over the scene, two notches; without Ctrl nothing.
    const QPointF at(40, 40);
    QWheelEvent up(at, window->scene()->mapToGlobal(at), {}, QPoint(0, 240), Qt::NoButton, Qt::ControlModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(window->scene(), &up);
    EXPECT_DOUBLE_EQ(window->zoom(), labzoom::Step * labzoom::Step);
    QWheelEvent plain(at, window->scene()->mapToGlobal(at), {}, QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(window->scene(), &plain);
    EXPECT_DOUBLE_EQ(window->zoom(), labzoom::Step * labzoom::Step);

    window->setZoom(1);
    EXPECT_FALSE(window->largeDisplay()->isChecked());
    window->largeDisplay()->click();
    EXPECT_DOUBLE_EQ(window->zoom(), window->classroomZoom());
    EXPECT_GT(window->zoom(), 1);
    window->largeDisplay()->click();
    EXPECT_EQ(window->zoom(), 1);
}

// The diagram may take any share: across, and of the height.
TEST_F(LaboratoryPresentTest, SplittersGiveTheDiagramAnyShare)
{
    QSplitter* views = window->viewsSplitter();
    QSplitter* panels = window->panelsSplitter();
    ASSERT_EQ(views->indexOf(window->diagram()), 1);
    ASSERT_EQ(panels->indexOf(views), 0);
    const QSize before = window->diagram()->size();
    views->setSizes({window->scene()->minimumSizeHint().width(), views->width()});
    panels->setSizes({panels->height(), 0});
    QApplication::processEvents();
    const QSize after = window->diagram()->size();
    EXPECT_GT(after.width(), before.width() + 100);
    EXPECT_GT(after.height(), before.height() + 100);
    // Larger both ways, the diagram's scale grows, light still at 45 degrees.
    const laboratory::LabPlot p = window->diagram()->plot();
    const QPointF o = p.point(0, 0), light = p.point(1, 1);
    EXPECT_NEAR(light.x() - o.x(), o.y() - light.y(), 1e-9);
}

// F5 shows the scene and the diagram alone, full screen and large; the time's
// row comes from the bottom edge; Escape and F5 give everything back.
TEST_F(LaboratoryPresentTest, PresentationShowsTheViewsAloneAndLeaves)
{
    Screen::setSizeForTesting(1366, 768);
    QTableView* table = nullptr;
    for (QTableView* view : window->findChildren<QTableView*>())
        if (view->model() == static_cast<QAbstractItemModel*>(window->events()))
            table = view;
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(table->isVisible());
    QTest::keyClick(window.get(), Qt::Key_F5);
    ASSERT_TRUE(window->presenting());
    EXPECT_TRUE(window->windowState() & Qt::WindowFullScreen);
    window->resize(1366, 768); // the screen the class sees
    QApplication::processEvents();
    EXPECT_TRUE(window->scene()->isVisible());
    EXPECT_TRUE(window->diagram()->isVisible());
    for (QWidget* hidden : std::initializer_list<QWidget*>{table, window->observers(),
                                                           static_cast<QWidget*>(window->commentary()),
                                                           window->timeStrip()})
        EXPECT_FALSE(hidden->isVisible()) << hidden->metaObject()->className();
    // The views fill the window.
    const QRect both = window->scene()->geometry().united(window->diagram()->geometry());
    EXPECT_GE(both.width() * both.height(), 0.95 * window->width() * window->height());
    // Readings a back row reads.
    EXPECT_GE(smallestReading(*window), 24);

    // The time's strip at the bottom edge, and while the pointer is on it,
    // over the views, which keep their size.
    const QRect scene = window->scene()->geometry(), diagram = window->diagram()->geometry();
    window->pointerAt(QPoint(600, window->height() - 1));
    ASSERT_TRUE(window->timeStrip()->isVisible());
    QApplication::processEvents();
    auto overTheViews = [&] {
        const QRect strip(window->timeStrip()->mapTo(window.get(), QPoint(0, 0)), window->timeStrip()->size());
        EXPECT_EQ(strip.bottom(), window->height() - 1);
        EXPECT_EQ(strip.width(), window->width());
        EXPECT_GE(strip.height(), window->playButton()->height());
        EXPECT_EQ(window->scene()->geometry(), scene);
        EXPECT_EQ(window->diagram()->geometry(), diagram);
        EXPECT_TRUE(strip.intersects(QRect(window->diagram()->mapTo(window.get(), QPoint(0, 0)), diagram.size())));
        // Drawn over them: its play button is what the window shows there.
        const QPoint play = window->playButton()->mapTo(window.get(), window->playButton()->rect().center());
        EXPECT_EQ(window->childAt(play), window->playButton());
    };
    overTheViews();
    window->pointerAt(QPoint(600, window->height() - window->timeStrip()->height() / 2));
    EXPECT_TRUE(window->timeStrip()->isVisible());
    window->pointerAt(QPoint(600, window->height() / 2));
    EXPECT_FALSE(window->timeStrip()->isVisible());

    // Tab brings it and goes through its controls; it stays while the focus
    // is in it, and goes once the focus has left it.
    window->activateWindow();
    window->diagram()->setFocus();
    QApplication::processEvents();
    bool reached = false;
    for (int i = 0; i < 12 && !reached; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached = window->timeStrip()->isAncestorOf(QApplication::focusWidget());
    }
    ASSERT_TRUE(reached);
    EXPECT_TRUE(window->timeStrip()->isVisible());
    overTheViews();
    window->pointerAt(QPoint(600, window->height() / 2));
    EXPECT_TRUE(window->timeStrip()->isVisible());
    window->scene()->setFocus();
    window->pointerAt(QPoint(600, window->height() / 2));
    EXPECT_FALSE(window->timeStrip()->isVisible());

    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(window->presenting());
    EXPECT_FALSE(window->windowState() & Qt::WindowFullScreen);
    EXPECT_EQ(window->zoom(), 1);
    QApplication::processEvents();
    for (QWidget* shown : std::initializer_list<QWidget*>{table, window->observers(), window->timeStrip()})
        EXPECT_TRUE(shown->isVisible()) << shown->metaObject()->className();
    // Away from presenting the pointer shows and hides nothing.
    window->pointerAt(QPoint(600, window->height() / 2));
    EXPECT_TRUE(window->timeStrip()->isVisible());

    QTest::keyClick(window.get(), Qt::Key_F5);
    EXPECT_TRUE(window->presenting());
    QTest::keyClick(window.get(), Qt::Key_F5);
    EXPECT_FALSE(window->presenting());
}
