// The laboratory's scene keeps its backdrop in an image (with the faces and
// names of the clocks at rest), stamps its other clocks' faces and light
// pulses, and finds pulses and flashes through an index once
// the observer stays: after other observers, times and sizes it must paint
// what a new scene paints, and its stamps must land where the shapes drawn
// afresh (as for a worksheet) land.
#include "laboratory/Experiment.h"
#include "laboratory/ObserverSlice.h"
#include "labwindow/LabSceneView.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <variant>

using namespace laboratory;

namespace {

// A train with its clocks, clocks on the rails, a rocket going and coming
// back and a source flashing both ways every 0.3 unit of time: pulses fly
// and events flash all along.
Scenario busy()
{
    Scenario s;
    s.frames = {{QStringLiteral("rails"), {QStringLiteral("rails"), QStringLiteral("rails")}, 0},
                {QStringLiteral("train"), {QStringLiteral("train"), QStringLiteral("train")}, 0.6}};
    Train train;
    train.id = QStringLiteral("t");
    train.name = {QStringLiteral("train"), QStringLiteral("train")};
    train.frame = 1;
    train.length = 6;
    train.cars = 2;
    s.objects.emplace_back(train);
    for (int i = 0; i < 3; ++i) {
        Clock c;
        c.id = QStringLiteral("c%1").arg(i);
        c.name = {QStringLiteral("horloge %1").arg(i), QStringLiteral("clock %1").arg(i)};
        c.x = 4.0 * i - 4;
        s.objects.emplace_back(c);
    }
    Traveller rocket; // its clock goes on the highest row
    rocket.id = QStringLiteral("r");
    rocket.name = {QStringLiteral("fusée"), QStringLiteral("rocket")};
    rocket.start = {0, -6};
    rocket.legs = {{0.5, 8}, {-0.5, 8}};
    s.objects.emplace_back(rocket);
    Blinker b;
    b.id = QStringLiteral("b");
    b.name = {QStringLiteral("source"), QStringLiteral("source")};
    b.x = 1;
    b.period = 0.3; // shorter than a flash: one always shows
    b.from = 0;
    b.until = 12;
    s.objects.emplace_back(b);
    return s;
}

void showFrame(LabSceneView& view, const Experiment& experiment, int frame, double fraction)
{
    const FrameChange observer = experiment.frames().at(std::size_t(frame));
    const ObserverSlice slice(experiment, observer);
    const Span times = slice.timeSpan();
    view.show(&experiment, observer, slice.placeSpan(), times.from + fraction * times.length());
}

QImage picture(LabSceneView& view)
{
    return view.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage freshPicture(const Experiment& experiment, int frame, double fraction, QSize size)
{
    LabSceneView view;
    view.resize(size);
    view.setVisible(true);
    QApplication::processEvents();
    showFrame(view, experiment, frame, fraction);
    return picture(view);
}

} // namespace

TEST(LabSceneView, CachedPictureMatchesAFreshPaint)
{
    const Experiment experiment(busy(), Physics::Einstein);
    LabSceneView view;
    const QSize size(600, 320);
    view.resize(size);
    view.setVisible(true);
    QApplication::processEvents();

    struct Step {
        int frame;
        double fraction;
        QSize size;
    };
    // The second paint with one observer goes through the index.
    const Step steps[] = {{0, 0.3, size},  {0, 0.3, size},  {1, 0.35, size}, {1, 0.5, size},
                          {1, 0.6, size},  {0, 0.5, {700, 360}}, {0, 0.55, {700, 360}}};
    QImage last;
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "frame " << step.frame << " at " << step.fraction);
        const FrameChange observer = experiment.frames()[std::size_t(step.frame)];
        const ObserverSlice slice(experiment, observer);
        const Span times = slice.timeSpan();
        const ObserverSlice::Now now = slice.at(times.from + step.fraction * times.length(), LabSceneView::FlashTime);
        ASSERT_FALSE(now.pulses.empty());
        ASSERT_FALSE(now.flashes.empty());
        view.resize(step.size);
        QApplication::processEvents();
        showFrame(view, experiment, step.frame, step.fraction);
        const QImage shown = picture(view);
        EXPECT_EQ(shown, freshPicture(experiment, step.frame, step.fraction, step.size));
        if (!last.isNull() && &step != &steps[1]) {
            EXPECT_NE(shown, last);
        }
        last = shown;
    }
}

// The faces and names of the clocks at rest for the observer are kept with
// the ground: an edit that renames or moves one of them shows at once.
TEST(LabSceneView, KeptClocksFollowAnEdit)
{
    struct Edit {
        const char* what;
        std::function<void(Clock&)> apply;
    };
    const Edit edits[] = {
        {"renamed", [](Clock& c) { c.name = {QStringLiteral("gare"), QStringLiteral("station")}; }},
        {"moved", [](Clock& c) { c.x += 0.5; }},
    };
    const QSize size(600, 320);
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.what);
        const Experiment before(busy(), Physics::Einstein);
        Scenario changed = busy();
        for (Object& object : changed.objects)
            if (Clock* clock = std::get_if<Clock>(&object); clock && clock->id == QStringLiteral("c1"))
                edit.apply(*clock);
        const Experiment after(changed, Physics::Einstein);
        LabSceneView view;
        view.resize(size);
        view.setVisible(true);
        QApplication::processEvents();
        showFrame(view, before, 0, 0.3);
        const QImage first = picture(view);
        showFrame(view, after, 0, 0.3);
        const QImage second = picture(view);
        EXPECT_NE(second, first);
        EXPECT_EQ(second, freshPicture(after, 0, 0.3, size));
    }
}

// Drawn scaled (as for a worksheet) the scene draws every shape itself; at a
// scale of one that picture and the stamped one differ only at the shapes'
// antialiased edges, by a quarter of a pixel's shift at most.
TEST(LabSceneView, StampsLandWhereTheShapesDo)
{
    const Experiment experiment(busy(), Physics::Einstein);
    LabSceneView view;
    view.resize(600, 320);
    view.setVisible(true);
    QApplication::processEvents();
    showFrame(view, experiment, 1, 0.4);
    const QImage stamped = picture(view);

    QImage shapes(stamped.size(), QImage::Format_ARGB32_Premultiplied);
    shapes.fill(Qt::white);
    QPainter painter(&shapes);
    painter.scale(1 + 1e-12, 1 + 1e-12); // drawn as shapes, on the same pixels
    view.render(&painter, QPoint(), QRegion(view.rect()), QWidget::DrawChildren);
    painter.end();

    int changed = 0, far = 0;
    for (int y = 0; y < shapes.height(); ++y)
        for (int x = 0; x < shapes.width(); ++x) {
            const QColor a = stamped.pixelColor(x, y), b = shapes.pixelColor(x, y);
            const int d = std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                                    std::abs(a.blue() - b.blue())});
            changed += d > 0;
            far += d > 128;
        }
    EXPECT_GT(changed, 0); // the stamped path was taken
    EXPECT_EQ(far, 0);
}

// When only the time moves the scene repaints the rows where things move and
// the time at the top: what the screen then holds is the whole picture
// painted afresh, in a frame where the train moves and in the train's own.
TEST(LabSceneView, TimeMovesRepaintOnlyWhatChangedOnScreen)
{
    const Experiment experiment(busy(), Physics::Einstein);
    for (int frame : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        LabSceneView view;
        const QSize size(600, 320);
        view.resize(size);
        view.setVisible(true);
        QApplication::processEvents();
        showFrame(view, experiment, frame, 0.2);
        QApplication::processEvents();
        QScreen* screen = view.screen();
        ASSERT_NE(screen, nullptr);
        QImage last;
        for (double fraction : {0.25, 0.5, 0.9, 0.1}) {
            showFrame(view, experiment, frame, fraction);
            QApplication::processEvents();
            const QImage onScreen =
                screen->grabWindow(view.winId()).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            ASSERT_EQ(onScreen.size(), size);
            EXPECT_EQ(onScreen, freshPicture(experiment, frame, fraction, size)) << "at " << fraction;
            EXPECT_NE(onScreen, last);
            last = onScreen;
        }
    }
}
