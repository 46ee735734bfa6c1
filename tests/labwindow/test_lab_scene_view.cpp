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
    // The pole and the barn too: a barn's roof and its lifted doors move.
    for (const Scenario& scenario : {busy(), builtInScenario(QStringLiteral("perche-grange"))})
    for (int frame : {0, 1}) {
        const Experiment experiment(scenario, Physics::Einstein);
        SCOPED_TRACE(testing::Message() << "frame " << frame << " of " << scenario.objects.size() << " objects");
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
// names: with the barn drawn as a train, when its clock stands over the
// pole's, at t = 0 in the barn, its name ends above the pole's body, which
// holds the pole's clock.
TEST(LabSceneView, StackedTrainsLeaveRoomForTheirClocksTexts)
{
    Scenario stacked = builtInScenario(QStringLiteral("perche-grange"));
    std::get<Train>(stacked.objects[1]).look = TrainLook::Train;
    const Experiment experiment(stacked, Physics::Einstein);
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

namespace {

// The marks drawn in a band of the scene: the pixels that differ from the
// colour under them, grouped by touching, each with its box and the way its
// arrow points (its tallest column, the head, lies on that side of its middle).
struct Mark {
    QRect box;
    int direction = 0;
    double contrast = 0; // its most contrasted pixel's against the ground
};

double luminance(const QColor& c)
{
    auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::vector<Mark> marksIn(const QImage& image, QRect band, const QImage& ground)
{
    auto under = [&ground](int x, int y) { return ground.pixelColor(x, y); };
    band &= image.rect();
    auto differs = [&](int x, int y) {
        const QColor a = image.pixelColor(x, y), b = under(x, y);
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) > 40;
    };
    std::vector<char> seen(std::size_t(image.width() * image.height()), 0);
    std::vector<Mark> marks;
    for (int y0 = band.top(); y0 <= band.bottom(); ++y0)
        for (int x0 = band.left(); x0 <= band.right(); ++x0) {
            if (seen[std::size_t(y0 * image.width() + x0)] || !differs(x0, y0))
                continue;
            Mark mark;
            std::map<int, int> columns;
            std::vector<QPoint> todo{{x0, y0}};
            seen[std::size_t(y0 * image.width() + x0)] = 1;
            while (!todo.empty()) {
                const QPoint at = todo.back();
                todo.pop_back();
                mark.box |= QRect(at, QSize(1, 1));
                ++columns[at.x()];
                mark.contrast = std::max(mark.contrast, contrast(image.pixelColor(at), under(at.x(), at.y())));
                for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint next = at + step;
                    if (!band.contains(next) || seen[std::size_t(next.y() * image.width() + next.x())]
                        || !differs(next.x(), next.y()))
                        continue;
                    seen[std::size_t(next.y() * image.width() + next.x())] = 1;
                    todo.push_back(next);
                }
            }
            const auto tallest = std::max_element(columns.begin(), columns.end(),
                                                  [](const auto& a, const auto& b) { return a.second < b.second; });
            const double middle = (mark.box.left() + mark.box.right()) / 2.0;
            mark.direction = tallest->first > middle ? 1 : tallest->first < middle ? -1 : 0;
            marks.push_back(mark);
        }
    std::sort(marks.begin(), marks.end(), [](const Mark& a, const Mark& b) {
        return std::make_pair(a.box.center().x(), a.box.top()) < std::make_pair(b.box.center().x(), b.box.top());
    });
    return marks;
}

Flash flashAt(const char* id, int frame, double x, Direction direction)
{
    Flash f;
    f.id = QString::fromLatin1(id);
    f.name = {f.id, f.id};
    f.frame = frame;
    f.x = x;
    f.direction = direction;
    return f;
}

// Flashes at t = 0 between two clocks at rest at ±6 on the rails; a second
// frame at `beta`.
Scenario flashes(double beta, const std::vector<Flash>& sent)
{
    Scenario s;
    s.frames = {{QStringLiteral("rails"), {QStringLiteral("rails"), QStringLiteral("rails")}, 0},
                {QStringLiteral("b"), {QStringLiteral("b"), QStringLiteral("b")}, beta}};
    for (double x : {-6.0, 6.0}) {
        Clock c;
        c.id = QStringLiteral("c%1").arg(x);
        c.name = {c.id, c.id};
        c.x = x;
        s.objects.emplace_back(c);
    }
    for (const Flash& f : sent)
        s.objects.emplace_back(f);
    return s;
}

// The marks around the light's row, drawn on screen (stamped) and scaled
// (as shapes), with the observer `frame` at `time`, against the same scene
// at `before`, when no light flies.
std::vector<std::vector<Mark>> lightMarks(const Experiment& experiment, int frame, double time, double before = -1)
{
    LabSceneView view;
    view.resize(600, 320);
    view.setVisible(true);
    QApplication::processEvents();
    const FrameChange observer = experiment.frames()[std::size_t(frame)];
    const ObserverSlice slice(experiment, observer);
    auto shownAt = [&](double t, bool stamped) {
        view.show(&experiment, observer, slice.placeSpan(), t);
        if (stamped)
            return picture(view);
        QImage shapes(view.size(), QImage::Format_ARGB32_Premultiplied);
        shapes.fill(Qt::white);
        QPainter painter(&shapes);
        painter.scale(1 + 1e-12, 1 + 1e-12);
        view.render(&painter, QPoint(), QRegion(view.rect()), QWidget::DrawChildren);
        painter.end();
        return shapes;
    };
    const double light = view.rows().light();
    const QRect band(0, int(light) - 28, view.width(), 56);
    // What is written on clocks is theirs: left out of both pictures.
    std::vector<QRectF> clocks;
    auto painted = [&](double t, bool stamped) {
        QImage image = shownAt(t, stamped);
        for (const LabSceneView::ShownClock& clock : view.shownClocks())
            clocks.insert(clocks.end(), {clock.face, clock.readingBox});
        return image;
    };
    auto withoutClocks = [&clocks](QImage image) {
        QPainter painter(&image);
        for (const QRectF& box : clocks)
            painter.fillRect(box.adjusted(-2, -2, 2, 2), Qt::black);
        painter.end();
        return image;
    };
    std::vector<std::vector<Mark>> found;
    for (const bool stamped : {true, false}) {
        const QImage ground = painted(before, stamped);
        const QImage shot = painted(time, stamped);
        found.push_back(marksIn(withoutClocks(shot), band, withoutClocks(ground)));
    }
    return found;
}

} // namespace

// A pulse is an arrow pointing where it goes for the observer: both ways
// from a flash; in Galileo's physics a pulse sent right by a source going
// left at 0.9 goes left for an observer going right at 0.5.
TEST(LabSceneView, PulsesPointWhereTheyGo)
{
    struct Case {
        const char* what;
        Physics physics;
        double beta;
        int flashFrame;
        int observer;
        std::vector<int> directions; // of the marks from left to right
    };
    const Case cases[] = {
        {"rails", Physics::Einstein, 0.6, 0, 0, {-1, 1}},
        {"moving observer", Physics::Einstein, 0.6, 0, 1, {-1, 1}},
        {"galilee, moving source", Physics::Galilee, -0.9, 1, 0, {-1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Experiment experiment(flashes(c.beta, {flashAt("f", c.flashFrame, 0, Direction::Both)}), c.physics);
        for (const std::vector<Mark>& marks : lightMarks(experiment, c.observer, 3)) {
            ASSERT_EQ(marks.size(), c.directions.size());
            for (std::size_t i = 0; i < marks.size(); ++i) {
                EXPECT_EQ(marks[i].direction, c.directions[i]) << "mark " << i;
                EXPECT_GE(marks[i].box.width(), 14);
            }
        }
    }
    // Seen from a frame at 0.5 the pulse sent right at 1 - 0.9 goes left.
    Scenario outrun = flashes(-0.9, {flashAt("f", 1, 0, Direction::Both)});
    outrun.frames.push_back({QStringLiteral("o"), {QStringLiteral("o"), QStringLiteral("o")}, 0.5});
    const Experiment galileo(outrun, Physics::Galilee);
    for (const std::vector<Mark>& marks : lightMarks(galileo, 2, 3)) {
        ASSERT_EQ(marks.size(), 2u);
        EXPECT_EQ(marks[0].direction, -1);
        EXPECT_EQ(marks[1].direction, -1);
    }
}

// Each pulse stands out at least 3:1 against what it is drawn on, the
// ground or a train's body.
TEST(LabSceneView, PulsesStandOutOnTheGroundAndOnTrains)
{
    Scenario s = flashes(0.6, {flashAt("f", 0, 0, Direction::Both)});
    Train train;
    train.id = QStringLiteral("t");
    train.name = {QStringLiteral("wagon"), QStringLiteral("car")};
    train.length = 4;
    train.x = 3; // from 1 to 5, its clock at 3: the pulse going right is on its body at t = 1.8
    s.objects.emplace_back(train);
    const Experiment experiment(s, Physics::Einstein);
    for (const std::vector<Mark>& marks : lightMarks(experiment, 0, 1.8)) {
        ASSERT_EQ(marks.size(), 2u);
        for (const Mark& mark : marks)
            EXPECT_GE(mark.contrast, 3.0) << "at " << mark.box.x();
    }
}

// Two pulses at one place are both seen: meeting from both sides, or sent
// the same way from one event.
TEST(LabSceneView, PulsesAtOnePlaceBothShow)
{
    struct Case {
        const char* what;
        std::vector<Flash> sent;
        std::vector<int> directions; // of the marks from top to bottom
    };
    const Case cases[] = {
        {"meeting", {flashAt("a", 0, -3, Direction::Right), flashAt("b", 0, 3, Direction::Left)}, {1, -1}},
        {"together", {flashAt("a", 0, 0, Direction::Right), flashAt("b", 0, 0, Direction::Right)}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Experiment experiment(flashes(0.6, c.sent), Physics::Einstein);
        for (std::vector<Mark> marks : lightMarks(experiment, 0, 3)) {
            ASSERT_EQ(marks.size(), 2u);
            std::sort(marks.begin(), marks.end(), [](const Mark& a, const Mark& b) { return a.box.top() < b.box.top(); });
            EXPECT_TRUE(marks[0].box.intersects(marks[1].box.translated(0, marks[0].box.top() - marks[1].box.top())))
                << "side by side, not at one place";
            EXPECT_LE(marks[0].box.bottom(), marks[1].box.top() + 1) << "one over the other";
            for (std::size_t i = 0; i < marks.size(); ++i)
                EXPECT_EQ(marks[i].direction, c.directions[i]);
        }
    }
}

// A traveller is a rocket around its clock, its nose (longer than its tail)
// where it goes for the observer: out and back on the rails, and to the
// left on its way out for the train, which goes faster.
TEST(LabSceneView, TravellersAreRocketsPointingWhereTheyGo)
{
    const Experiment experiment(busy(), Physics::Einstein);
    const struct {
        const char* what;
        int frame;
        double time;
        int direction;
    } cases[] = {{"out, rails", 0, 2, 1}, {"back, rails", 0, 12, -1}, {"out, train", 1, 6.25, -1}};
    const QColor ground(236, 240, 232);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LabSceneView view;
        view.resize(600, 320);
        view.setVisible(true);
        QApplication::processEvents();
        const FrameChange observer = experiment.frames()[std::size_t(c.frame)];
        view.show(&experiment, observer, ObserverSlice(experiment, observer).placeSpan(), c.time);
        const QImage image = picture(view);
        const LabSceneView::ShownClock* rocket = shownClock(view, QStringLiteral("fusée"));
        ASSERT_NE(rocket, nullptr);
        const double radius = rocket->face.width() / 2;
        const int y = int(std::lround(rocket->centre.y()));
        // How far the rocket reaches beyond the face on each side.
        auto reach = [&](int side) {
            int last = 0;
            for (int d = int(radius) + 1; d < int(4 * radius); ++d) {
                const int x = int(std::lround(rocket->centre.x())) + side * d;
                if (x < 0 || x >= image.width())
                    break;
                const QColor p = image.pixelColor(x, y);
                if (std::abs(p.red() - ground.red()) + std::abs(p.green() - ground.green())
                        + std::abs(p.blue() - ground.blue()) > 40)
                    last = d;
            }
            return last;
        };
        const int ahead = reach(c.direction), behind = reach(-c.direction);
        EXPECT_GT(behind, radius * 1.5) << "a body behind the face";
        EXPECT_GT(ahead, behind + radius * 0.4) << "the nose ahead";
        // Its body's colour stands out on the ground.
        const QColor body = image.pixelColor(int(std::lround(rocket->centre.x() - c.direction * 1.5 * radius)), y);
        EXPECT_TRUE(near(body, LabSceneView::RocketColor));
        EXPECT_GE(contrast(body, ground), 3.0);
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
        // A pulse's arrow rides a little above or below the lane.
        auto lit = [&](int x) {
            for (int y = lane - 12; y <= lane + 12; ++y)
                if (near(shown.pixelColor(x, y), LabSceneView::PulseColor))
                    return true;
            return false;
        };
        int light = 0;
        for (int x = 0; x < shown.width(); ++x)
            light += lit(x) ? 1 : 0;
        if (std::isnan(m.pulse)) {
            EXPECT_EQ(light, 0) << "t' = " << m.t;
        } else {
            EXPECT_GT(light, 0) << "t' = " << m.t;
            EXPECT_TRUE(lit(int(p.px(m.pulse)))) << "t' = " << m.t;
        }
    }
}

namespace {

const LabSceneView::ShownDoor* shownDoor(const LabSceneView& view, const char* name)
{
    for (const LabSceneView::ShownDoor& door : view.shownDoors())
        if (door.name == QString::fromUtf8(name))
            return &door;
    ADD_FAILURE() << "no door " << name;
    return nullptr;
}

} // namespace

// The pole and the barn share one lane: in the barn's frame, at t = 0, the
// contracted pole is wholly inside, both doors shut across it; a moment
// before, the rear door is still lifted and the front one shut; after, the
// front one is lifted. In the pole's frame the barn is too short and the
// doors are never both shut.
TEST(LabSceneView, ThePoleIsInsideTheBarnWithBothDoorsShutOnlyInTheBarnsFrame)
{
    const Experiment experiment(builtInScenario(QStringLiteral("perche-grange")), Physics::Einstein);
    LabSceneView view;
    view.resize(900, 360);
    view.setVisible(true);
    QApplication::processEvents();
    const FrameChange barnFrame = experiment.frames()[0];
    const Span places = ObserverSlice(experiment, barnFrame).placeSpan();
    struct Moment {
        double t;
        bool rearShut, frontShut;
    };
    for (const Moment m : {Moment{0, true, true}, Moment{-0.05, false, true}, Moment{0.05, true, false},
                           Moment{-8, false, true}, Moment{8, true, false}}) {
        SCOPED_TRACE(testing::Message() << "t = " << m.t);
        view.show(&experiment, barnFrame, places, m.t);
        const QImage shown = picture(view);
        const LabSceneView::ShownDoor* rear = shownDoor(view, "porte arrière");
        const LabSceneView::ShownDoor* front = shownDoor(view, "porte avant");
        ASSERT_TRUE(rear && front);
        EXPECT_EQ(rear->shut, m.rearShut);
        EXPECT_EQ(front->shut, m.frontShut);
        // The doors are drawn as doors, not clocks, and named under the track.
        EXPECT_EQ(rear->nameShown, rear->name);
        EXPECT_GT(rear->nameBox.top(), view.rows().track);
        for (const LabSceneView::ShownClock& clock : view.shownClocks())
            EXPECT_FALSE(clock.name.startsWith(QStringLiteral("porte"))) << clock.name.toStdString();
        const LabPlot p = view.plot();
        const SceneRows r = view.rows();
        ASSERT_EQ(r.trains, 1); // one lane for both
        // Across the opening a shut door shows its panel; a lifted one
        // leaves the barn's inside to be seen (low, under the pole and
        // clear of the flashes of the doors' events).
        const int across = int(r.track) - 4;
        for (const auto& [door, x] : {std::pair{rear, -4.0}, std::pair{front, 4.0}}) {
            EXPECT_NEAR(door->panel.center().x(), p.px(x), 1);
            EXPECT_EQ(near(shown.pixelColor(int(p.px(x)), across), QColor(92, 52, 22)), door->shut) << x;
        }
        // The barn's roof over the lane.
        EXPECT_TRUE(near(shown.pixelColor(int(p.px(0)), int(r.trainTop(0)) - 3), QColor(128, 36, 28)));
    }
    // At t = 0 the pole fills the barn from door to door and no further.
    view.show(&experiment, barnFrame, places, 0);
    const QImage fits = picture(view);
    const LabPlot p = view.plot();
    const int middle = int(view.rows().trainTop(0) + view.rows().trainHeight * 0.75);
    EXPECT_TRUE(near(fits.pixelColor(int(p.px(-3)), middle), LabSceneView::TrainColor));
    EXPECT_TRUE(near(fits.pixelColor(int(p.px(3)), middle), LabSceneView::TrainColor));
    EXPECT_FALSE(near(fits.pixelColor(int(p.px(-4.6)), middle), LabSceneView::TrainColor));
    EXPECT_FALSE(near(fits.pixelColor(int(p.px(4.6)), middle), LabSceneView::TrainColor));

    // In the pole's frame: the front door opens at t' = -3, the rear one
    // shuts at t' = 3; in between both are open, and never are both shut.
    const FrameChange poleFrame = experiment.frames()[1];
    const ObserverSlice poleSlice(experiment, poleFrame);
    const Span times = poleSlice.timeSpan();
    int bothShut = 0, bothOpen = 0;
    for (int k = 0; k <= 400; ++k) {
        const double t = times.from + times.length() * k / 400;
        view.show(&experiment, poleFrame, poleSlice.placeSpan(), t);
        picture(view);
        const LabSceneView::ShownDoor* rear = shownDoor(view, "porte arrière");
        const LabSceneView::ShownDoor* front = shownDoor(view, "porte avant");
        if (!(rear && front))
            continue; // out of the picture
        bothShut += rear->shut && front->shut;
        bothOpen += !rear->shut && !front->shut;
    }
    EXPECT_EQ(bothShut, 0);
    EXPECT_GT(bothOpen, 0);
    for (const double t : {-3.0, 3.0}) {
        view.show(&experiment, poleFrame, poleSlice.placeSpan(), t);
        picture(view);
        EXPECT_EQ(shownDoor(view, "porte avant")->shut, t < 0) << t;
        EXPECT_EQ(shownDoor(view, "porte arrière")->shut, t > 0) << t;
    }
}

// A mirror carried by a train stands across that train's lane: on the
// second of two trains, above the first.
TEST(LabSceneView, ACarriedMirrorStandsOnItsTrainsLane)
{
    Scenario s = builtInScenario(QStringLiteral("horloge-lumiere"));
    int carrier = -1;
    for (int i = 0; i < int(s.objects.size()); ++i)
        if (std::holds_alternative<Train>(s.objects[std::size_t(i)]))
            carrier = i;
    ASSERT_GE(carrier, 0);
    // A platform at rest under the light clock's train, listed first: the
    // clock's train goes on the lane above it.
    Train platform;
    platform.id = QStringLiteral("quai");
    platform.name = {QStringLiteral("quai"), QStringLiteral("platform")};
    platform.length = 20;
    s.objects.insert(s.objects.begin(), platform);
    for (Object& o : s.objects) {
        if (Mirror* m = std::get_if<Mirror>(&o); m && m->carrier >= 0)
            m->carrier += 1;
        if (Blinker* b = std::get_if<Blinker>(&o); b && b->carrier >= 0)
            b->carrier += 1;
    }
    const Experiment experiment(s, Physics::Einstein);
    ASSERT_EQ(experiment.trains().size(), 2u);
    ASSERT_FALSE(experiment.mirrors().empty());
    LabSceneView view;
    view.resize(900, 420);
    view.setVisible(true);
    QApplication::processEvents();
    const FrameChange observer = experiment.frames()[1];
    view.show(&experiment, observer, Span{-2, 5}, 1);
    const QImage shown = picture(view);
    const LabPlot p = view.plot();
    const SceneRows r = view.rows();
    ASSERT_EQ(r.trains, 2);
    for (const double x : {0.0, 3.0}) {
        EXPECT_TRUE(near(shown.pixelColor(int(p.px(x)), int(r.trainMiddle(1))), LabSceneView::MirrorColor)) << x;
        EXPECT_FALSE(near(shown.pixelColor(int(p.px(x)), int(r.trainMiddle(0))), LabSceneView::MirrorColor)) << x;
    }
}

// The twins' star: where the traveller turns, just over the travellers'
// row (the rocket passes under it), its name beside it; for the Earth at
// x = 4 the whole journey, for the rocket going out at x′ = 4/γ − 0.8 t′
// (γ = 5/3), coming with the Earth. Gold inside an edge at 3:1 at least on
// the ground, its name dark; it is no clock.
TEST(LabSceneView, AStarWhereTheTwinsTravellerTurns)
{
    const Experiment experiment(builtInScenario(QStringLiteral("jumeaux")), Physics::Einstein);
    const QColor ground(236, 240, 232);
    const struct {
        const char* what;
        int frame;
        double time;
        double x;
    } cases[] = {{"Earth, going out", 0, 2, 4},
                 {"Earth, at the turn", 0, 5, 4},
                 {"Earth, coming back", 0, 8, 4},
                 {"rocket going out", 1, 1, 4 * 0.6 - 0.8 * 1},
                 {"rocket going out, later", 1, 2.5, 4 * 0.6 - 0.8 * 2.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LabSceneView view;
        view.resize(600, 320);
        view.setVisible(true);
        QApplication::processEvents();
        const FrameChange observer = experiment.frames()[std::size_t(c.frame)];
        view.show(&experiment, observer, ObserverSlice(experiment, observer).placeSpan(), c.time);
        const QImage image = picture(view);
        ASSERT_EQ(view.shownStars().size(), 1u);
        const LabSceneView::ShownStar& star = view.shownStars()[0];
        EXPECT_EQ(star.name, QStringLiteral("étoile"));
        EXPECT_NEAR(star.centre.x(), view.plot().px(c.x), 0.5);
        for (const LabSceneView::ShownClock& clock : view.shownClocks())
            EXPECT_NE(clock.name, star.name);
        // Over the rocket (its fins spread 1.35 radii of its clock's face),
        // whose clock rides the travellers' row.
        const LabSceneView::ShownClock* traveller = shownClock(view, QStringLiteral("voyageur"));
        ASSERT_NE(traveller, nullptr);
        EXPECT_DOUBLE_EQ(traveller->centre.y(), view.rows().travellers());
        EXPECT_LT(star.shape.bottom(), traveller->centre.y() - 1.35 * traveller->face.width() / 2);
        // Gold to its middle inside a dark edge.
        const QPoint middle = star.centre.toPoint();
        EXPECT_TRUE(near(image.pixelColor(middle), LabSceneView::StarColor)) << image.pixelColor(middle).name().toStdString();
        double edge = 0;
        for (int y = int(star.shape.top()) - 1; y < middle.y(); ++y)
            edge = std::max(edge, contrast(image.pixelColor(middle.x(), y), ground));
        EXPECT_GE(edge, 3.0);
        // Its name beside it, under the time at the top.
        EXPECT_TRUE(star.nameBox.left() > star.shape.right() || star.nameBox.right() < star.shape.left());
        EXPECT_GT(star.nameBox.top(), view.shownTimeBox().bottom() - 1);
        double text = 0;
        for (int y = int(star.nameBox.top()); y < int(star.nameBox.bottom()); ++y)
            for (int x = int(star.nameBox.left()); x < int(star.nameBox.right()); ++x)
                text = std::max(text, contrast(image.pixelColor(x, y), ground));
        EXPECT_GE(text, 4.5);
    }
}
