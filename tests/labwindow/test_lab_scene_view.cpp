// The laboratory's scene keeps its backdrop in an image (with the faces and
// names of the clocks at rest), stamps its other clocks' faces and light
// pulses, and finds pulses and flashes through an index once
// the observer stays: after other observers, times and sizes it must paint
// what a new scene paints, and its stamps must land where the shapes drawn
// afresh (as for a worksheet) land. The clocks' names are written on boxes
// of the ground's colour, as wide as their rows leave room for.
#include "BuiltInScenario.h"

#include "laboratory/Experiment.h"
#include "laboratory/ObserverSlice.h"
#include "labwindow/LabSceneView.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <gtest/gtest.h>

#include <cmath>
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

// Shown on screen at `size`, from the scenario's first frame at `time`.
void showAt(LabSceneView& view, QSize size, const Experiment& experiment, double time)
{
    view.resize(size);
    view.setVisible(true);
    QApplication::processEvents();
    const FrameChange observer = experiment.frames()[0];
    view.show(&experiment, observer, ObserverSlice(experiment, observer).placeSpan(), time);
}

const LabSceneView::ShownClock* shownClock(const LabSceneView& view, const QString& name)
{
    for (const LabSceneView::ShownClock& clock : view.shownClocks())
        if (clock.name == name)
            return &clock;
    ADD_FAILURE() << "no clock " << name.toStdString();
    return nullptr;
}

bool near(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 12;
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

// A clock's name is written on a box of the ground's colour: where the rail
// passes under a train's clock's name, the box's edges, beyond the letters,
// are the ground's colour, and just beside the box the rail shows.
TEST(LabSceneView, ClockNamesStandOnTheGroundsColour)
{
    const QColor ground(236, 240, 232), rail(90, 80, 70);
    const std::pair<const char*, const char*> cases[] = {
        {"train-einstein", "passager"},
        {"perche-grange", "milieu de la perche"},
    };
    for (const auto& [scenario, name] : cases) {
        SCOPED_TRACE(name);
        const Experiment experiment(builtInScenario(QString::fromUtf8(scenario)), Physics::Einstein);
        LabSceneView view;
        showAt(view, {600, 320}, experiment, 0);
        const QImage shown = picture(view);
        const LabSceneView::ShownClock* clock = shownClock(view, QString::fromUtf8(name));
        ASSERT_NE(clock, nullptr);
        EXPECT_EQ(clock->nameShown, clock->name);
        const QRect box = clock->nameBox;
        ASSERT_TRUE(shown.rect().contains(box.adjusted(-1, 0, 1, 0)));
        const int track = int(view.rows().track);
        ASSERT_GE(track, box.top());
        ASSERT_LE(track, box.bottom());
        EXPECT_TRUE(near(shown.pixelColor(box.right() + 1, track), rail));
        int notGround = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x : {box.left(), box.right()})
                notGround += shown.pixelColor(x, y) != ground;
        EXPECT_EQ(notGround, 0);
    }
}

// A train above another leaves room under it for its clocks' readings and
// names: when the barn's clock stands over the pole's, at t = 0 in the barn,
// its name ends above the pole's body, which holds the pole's clock.
TEST(LabSceneView, StackedTrainsLeaveRoomForTheirClocksTexts)
{
    const Experiment experiment(builtInScenario(QStringLiteral("perche-grange")), Physics::Einstein);
    ASSERT_EQ(experiment.trains().size(), 2u);
    for (const QSize size : {QSize(600, 320), QSize(1000, 420)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        LabSceneView view;
        showAt(view, size, experiment, 0);
        picture(view);
        const LabSceneView::ShownClock* barn = shownClock(view, QStringLiteral("milieu de la grange"));
        const LabSceneView::ShownClock* pole = shownClock(view, QStringLiteral("milieu de la perche"));
        ASSERT_TRUE(barn && pole);
        EXPECT_NEAR(barn->centre.x(), pole->centre.x(), 0.5);
        EXPECT_EQ(barn->nameShown, barn->name);
        const SceneRows rows = view.rows();
        EXPECT_LT(barn->nameBox.bottom(), rows.trainTop(0)); // the pole's body, under the barn's
        EXPECT_GT(barn->nameBox.top(), rows.trainTop(1) + rows.trainHeight);
    }
}

// A clock's name takes the room its row leaves: alone, "observateur du quai"
// is written whole; in a row of clocks that move together, each name is cut
// where it would meet a neighbour's and no two boxes meet, at rest for the
// observer (in the kept backdrop) and moving.
TEST(LabSceneView, ClockNamesTakeTheRoomTheirRowLeaves)
{
    {
        const Experiment experiment(builtInScenario(QStringLiteral("train-einstein")), Physics::Einstein);
        LabSceneView view;
        showAt(view, {1400, 400}, experiment, 2);
        picture(view);
        const LabSceneView::ShownClock* platform = shownClock(view, QStringLiteral("observateur du quai"));
        ASSERT_NE(platform, nullptr);
        EXPECT_EQ(platform->nameShown, platform->name);
    }
    // Clocks one unit apart in each frame, long names and a short one.
    Scenario s;
    s.frames = {{QStringLiteral("rails"), {QStringLiteral("rails"), QStringLiteral("rails")}, 0},
                {QStringLiteral("train"), {QStringLiteral("train"), QStringLiteral("train")}, 0.6}};
    for (int frame = 0; frame < 2; ++frame)
        for (int i = 0; i < 5; ++i) {
            Clock c;
            c.id = QStringLiteral("c%1-%2").arg(frame).arg(i);
            const QString name = i == 2 ? QStringLiteral("C%1").arg(frame)
                                        : QStringLiteral("horloge numéro %1 du référentiel %2").arg(i).arg(frame);
            c.name = {name, name};
            c.frame = frame;
            c.x = i;
            s.objects.emplace_back(c);
        }
    const Experiment experiment(s, Physics::Einstein);
    LabSceneView view;
    for (double time : {-1.0, 2.0}) {
        showAt(view, {600, 320}, experiment, time);
        picture(view);
        const std::vector<LabSceneView::ShownClock>& shown = view.shownClocks();
        ASSERT_EQ(shown.size(), 10u);
        // Every name ends with its frame's number.
        auto sameFrame = [](const LabSceneView::ShownClock& a, const LabSceneView::ShownClock& b) {
            return a.name.back() == b.name.back();
        };
        int cut = 0;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const bool shortName = shown[i].name.size() == 2;
            EXPECT_EQ(shortName, shown[i].nameShown == shown[i].name) << shown[i].name.toStdString();
            cut += shown[i].nameShown.endsWith(QChar(0x2026));
            for (std::size_t j = i + 1; j < shown.size(); ++j) {
                if (sameFrame(shown[i], shown[j])) {
                    EXPECT_FALSE(shown[i].nameBox.intersects(shown[j].nameBox))
                        << shown[i].name.toStdString() << " / " << shown[j].name.toStdString();
                }
            }
        }
        EXPECT_EQ(cut, 8);
    }
}

// The light clock seen from its train: a dark bar at each mirror across the
// lane of light, the pulse between them, and no pulse left once the last
// reflection has been spent and the front mirror has stopped it.
TEST(LabSceneView, MirrorsShowAsBarsWithTheLightBetweenThem)
{
    const Experiment experiment(builtInScenario(QStringLiteral("horloge-lumiere")), Physics::Einstein);
    LabSceneView view;
    view.resize(900, 400);
    view.setVisible(true);
    QApplication::processEvents();
    const FrameChange observer = experiment.frames()[1];
    const Span places{-2, 5};
    struct Moment {
        double t;     // train time
        double pulse; // where the light is, or NaN for none
    };
    for (const Moment m : {Moment{1, 1}, Moment{4, 2}, Moment{20, 2}, Moment{30, std::nan("")}}) {
        view.show(&experiment, observer, places, m.t);
        const QImage shown = picture(view);
        const LabPlot p = view.plot();
        const int lane = int(view.rows().light());
        for (const double x : {0.0, 3.0})
            EXPECT_TRUE(near(shown.pixelColor(int(p.px(x)), lane - 6), LabSceneView::MirrorColor))
                << "mirror at " << x << ", t' = " << m.t;
        int light = 0;
        for (int x = 0; x < shown.width(); ++x)
            light += near(shown.pixelColor(x, lane), LabSceneView::PulseColor) ? 1 : 0;
        if (std::isnan(m.pulse)) {
            EXPECT_EQ(light, 0) << "t' = " << m.t;
        } else {
            EXPECT_GT(light, 0) << "t' = " << m.t;
            EXPECT_TRUE(near(shown.pixelColor(int(p.px(m.pulse)), lane), LabSceneView::PulseColor)) << "t' = " << m.t;
        }
    }
}
