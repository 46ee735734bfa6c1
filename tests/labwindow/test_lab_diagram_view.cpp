// The laboratory's diagram keeps what does not move with the time in images:
// after a change of observer, of time, of size or of language it must show
// exactly what a diagram painted for the first time shows. Above its cap of
// events the names are hidden and a note says how many events there are.
// Its labels stay whole inside the plot, clear of one another and of the
// events' dots, on light boxes that the lines behind do not cross.
#include "BuiltInScenario.h"
#include "LanguageScope.h"

#include "laboratory/BuiltInScenarios.h"
#include "laboratory/Experiment.h"
#include "laboratory/ObserverSlice.h"
#include "labwindow/LabDiagramView.h"

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace laboratory;

namespace {

// Two frames, one source flashing both ways past clocks on the rails and in
// the train: `flashes` times two clocks' receptions, plus two named events.
Scenario crowded(int flashes)
{
    Scenario s;
    s.title = {QStringLiteral("foule"), QStringLiteral("crowd")};
    s.frames = {{QStringLiteral("rails"), {QStringLiteral("rails"), QStringLiteral("rails")}, 0},
                {QStringLiteral("train"), {QStringLiteral("train"), QStringLiteral("train")}, 0.6}};
    for (int i = 0; i < 2; ++i) {
        Clock c;
        c.id = QStringLiteral("c%1").arg(i);
        c.name = {QStringLiteral("horloge %1").arg(i), QStringLiteral("clock %1").arg(i)};
        c.frame = i;
        c.x = 3.0 * i;
        s.objects.emplace_back(c);
    }
    Blinker b;
    b.id = QStringLiteral("b");
    b.name = {QStringLiteral("source"), QStringLiteral("source")};
    b.x = -2;
    b.period = 20.0 / flashes;
    b.from = 0;
    b.until = 20.0 - b.period / 2;
    b.direction = Direction::Right;
    s.objects.emplace_back(b);
    for (int i = 0; i < 2; ++i) {
        NamedEvent e;
        e.id = QStringLiteral("e%1").arg(i);
        e.name = {QStringLiteral("rendez-vous %1").arg(i), QStringLiteral("meeting %1").arg(i)};
        e.t = 5.0 + 5 * i;
        e.x = 1;
        s.objects.emplace_back(e);
    }
    return s;
}

// A diagram of `experiment` seen from scenario frame `frame` at `fraction`
// of its times.
void showFrame(LabDiagramView& view, const Experiment& experiment, int frame, double fraction)
{
    const FrameChange observer = experiment.frames().at(std::size_t(frame));
    const ObserverSlice slice(experiment, observer);
    const Span times = slice.timeSpan();
    view.show(&experiment, observer, slice.placeSpan(), times, times.from + fraction * times.length());
}

// Shown on screen: a hidden widget is sent a resize at every grab, which
// would draw the still parts again each time.
void putOnScreen(LabDiagramView& view)
{
    view.setVisible(true);
    QApplication::processEvents();
}

QImage picture(LabDiagramView& view)
{
    return view.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// A few sizes of the diagram, from the smallest a window gives it.
const QSize Sizes[] = {{300, 300}, {300, 420}, {580, 560}};

// Shown on screen at `size`, from scenario frame `frame` half way through its times.
void showMiddle(LabDiagramView& view, QSize size, const Experiment& experiment, int frame)
{
    view.resize(size);
    putOnScreen(view);
    showFrame(view, experiment, frame, 0.5);
}

QImage freshPicture(const Experiment& experiment, int frame, double fraction, QSize size)
{
    LabDiagramView view;
    view.resize(size);
    putOnScreen(view);
    showFrame(view, experiment, frame, fraction);
    return picture(view);
}

bool hasLabel(const LabDiagramView& view, const QString& text)
{
    return std::any_of(view.labels().begin(), view.labels().end(),
                       [&](const LabDiagramView::Label& label) { return label.text == text; });
}

constexpr double DotRadius = 3.5; // an event's dot

// The plot's frame, as the diagram draws it.
QRectF plotArea(const LabDiagramView& view, const Experiment& experiment, int frame)
{
    const ObserverSlice slice(experiment, experiment.frames().at(std::size_t(frame)));
    const Span places = slice.placeSpan(), times = slice.timeSpan();
    const LabPlot p = view.plot();
    return QRectF(p.point(times.to, places.from), p.point(times.from, places.to));
}

// Whether any event's name is written.
bool namesEvents(const LabDiagramView& view, const Experiment& experiment)
{
    for (const Event& event : experiment.events())
        if (hasLabel(view, experiment.name(event).fr))
            return true;
    return false;
}

} // namespace

// A view that has shown other frames, times and sizes paints the same pixels
// as a new one, in a small scenario (names written) and a crowded one (dots
// stamped, names hidden).
TEST(LabDiagramView, CachedPictureMatchesAFreshPaint)
{
    const std::vector<Scenario> scenarios{builtInScenario(QStringLiteral("train-einstein")), crowded(300)};
    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.title.fr.toStdString());
        const Experiment experiment(scenario, Physics::Einstein);
        ASSERT_GE(experiment.frames().size(), 2u);
        LabDiagramView view;
        const QSize size(520, 400);
        view.resize(size);
        putOnScreen(view);

        showFrame(view, experiment, 0, 0.3);
        const QImage first = picture(view);
        EXPECT_EQ(first, freshPicture(experiment, 0, 0.3, size));

        // Another observer: a new picture, the same as a fresh one.
        showFrame(view, experiment, 1, 0.3);
        const QImage other = picture(view);
        EXPECT_NE(other, first);
        EXPECT_EQ(other, freshPicture(experiment, 1, 0.3, size));

        // Only the time moves: the "maintenant" line moves with it.
        showFrame(view, experiment, 1, 0.7);
        const QImage later = picture(view);
        EXPECT_NE(later, other);
        EXPECT_EQ(later, freshPicture(experiment, 1, 0.7, size));

        // Back to the first observer and time.
        showFrame(view, experiment, 0, 0.3);
        EXPECT_EQ(picture(view), first);

        // Another size.
        const QSize larger(640, 480);
        view.resize(larger);
        QApplication::processEvents();
        EXPECT_EQ(picture(view), freshPicture(experiment, 0, 0.3, larger));
    }
}

// Event names are written up to the cap; above it none is, and a note gives
// the number of events, in the program's language.
TEST(LabDiagramView, NamesHiddenOnlyAboveTheCap)
{
    const Experiment few(crowded(10), Physics::Einstein);
    const Experiment many(crowded(300), Physics::Einstein);
    ASSERT_LE(few.events().size(), std::size_t(LabDiagramView::LabelCap));
    ASSERT_GT(many.events().size(), std::size_t(LabDiagramView::LabelCap));
    const QString manyNote = QStringLiteral("%1 événements : noms masqués").arg(many.events().size());

    LabDiagramView view;
    view.resize(600, 450);
    showFrame(view, few, 0, 0.1);
    picture(view);
    EXPECT_TRUE(namesEvents(view, few));
    EXPECT_FALSE(std::any_of(view.labels().begin(), view.labels().end(), [](const LabDiagramView::Label& label) {
        return label.text.contains(QStringLiteral("masqués"));
    }));

    showFrame(view, many, 0, 0.1);
    const QImage crowdedPicture = picture(view);
    EXPECT_TRUE(hasLabel(view, manyNote));
    EXPECT_FALSE(namesEvents(view, many));
    // The clocks' names and "maintenant" are still written.
    EXPECT_TRUE(hasLabel(view, QStringLiteral("horloge 0")));
    EXPECT_TRUE(hasLabel(view, QStringLiteral("maintenant")));

    // Back under the cap, the note goes.
    showFrame(view, few, 0, 0.1);
    picture(view);
    EXPECT_FALSE(hasLabel(view, manyNote));
    EXPECT_TRUE(namesEvents(view, few));

    LanguageScope scope;
    ::Language::instance().apply(QStringLiteral("en"));
    QApplication::processEvents();
    showFrame(view, many, 0, 0.1);
    picture(view);
    EXPECT_TRUE(hasLabel(view, QStringLiteral("%1 events: names hidden").arg(many.events().size())));
    EXPECT_TRUE(hasLabel(view, QStringLiteral("clock 0")));
}

// When only the time moves the diagram repaints the bands of the old and new
// "maintenant" lines and the labels that came or went: what the screen then
// holds is the whole picture painted afresh.
TEST(LabDiagramView, TimeMovesRepaintOnlyWhatChangedOnScreen)
{
    const std::vector<Scenario> scenarios{builtInScenario(QStringLiteral("train-einstein")), crowded(300)};
    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.title.fr.toStdString());
        const Experiment experiment(scenario, Physics::Einstein);
        LabDiagramView view;
        view.resize(520, 400);
        putOnScreen(view);
        showFrame(view, experiment, 1, 0.2);
        QApplication::processEvents();
        QScreen* screen = view.screen();
        ASSERT_NE(screen, nullptr);
        for (double fraction : {0.25, 0.5, 0.9, 0.1}) {
            showFrame(view, experiment, 1, fraction);
            QApplication::processEvents();
            const QImage onScreen = screen->grabWindow(view.winId())
                                        .toImage()
                                        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
            ASSERT_EQ(onScreen.size(), view.size());
            EXPECT_EQ(onScreen, picture(view)) << "at " << fraction;
        }
    }
}

// In every built-in scenario, frame and a few sizes, with or without another
// frame's axes, each label lies whole inside the plot's frame, meets no other
// label and covers no event's dot; the names the diagram writes are on a
// light box: its edges, beyond the letters, are light whatever line passes
// behind.
TEST(LabDiagramView, LabelsStayWholeInsideThePlotOnLightBoxes)
{
    for (const QString& name : BuiltInScenarios::names()) {
        const Experiment experiment(builtInScenario(name), Physics::Einstein);
        const int frames = int(experiment.frames().size());
        for (int frame = 0; frame < frames; ++frame)
            for (const int other : {-1, (frame + 1) % frames})
            for (const QSize size : Sizes) {
                if (other == frame)
                    continue;
                SCOPED_TRACE(testing::Message() << name.toStdString() << ", frame " << frame << ", other axes "
                                                << other << ", " << size.width() << "x" << size.height());
                LabDiagramView view;
                if (other >= 0)
                    view.setOtherFrame(experiment.frames()[std::size_t(other)], QStringLiteral("autre"));
                showMiddle(view, size, experiment, frame);
                const QImage shown = picture(view);
                const QRectF area = plotArea(view, experiment, frame);
                const QFontMetricsF metrics(view.font());
                const ObserverSlice slice(experiment, experiment.frames()[std::size_t(frame)]);
                const std::vector<LabDiagramView::Label>& labels = view.labels();
                int boxed = 0;
                for (std::size_t i = 0; i < labels.size(); ++i) {
                    const LabDiagramView::Label& label = labels[i];
                    SCOPED_TRACE(label.text.toStdString());
                    EXPECT_TRUE(area.contains(label.box));
                    EXPECT_GE(label.box.width(), metrics.horizontalAdvance(label.text));
                    for (std::size_t j = i + 1; j < labels.size(); ++j)
                        EXPECT_FALSE(label.box.intersects(labels[j].box)) << labels[j].text.toStdString();
                    // "maintenant" alone may lie under dots (drawn over it),
                    // when it has no other room.
                    const bool coversDot =
                        std::any_of(experiment.events().begin(), experiment.events().end(), [&](const Event& event) {
                            const spacetime::Point e = slice.observed(event.at);
                            const QPointF dot = view.plot().point(e.t, e.x);
                            return label.box.intersects(
                                QRectF(dot - QPointF(DotRadius, DotRadius), QSizeF(2, 2) * DotRadius));
                        });
                    EXPECT_TRUE(!coversDot || label.text == QStringLiteral("maintenant"));
                    // The axes' names stand without a box.
                    if (coversDot || label.text == QStringLiteral("x′") || label.text == QStringLiteral("t′"))
                        continue;
                    ++boxed;
                    const QRect box = label.box.toRect();
                    int dark = 0;
                    for (int y = box.top(); y <= box.bottom(); ++y)
                        for (int x : {box.left(), box.right()}) {
                            const QColor c = shown.pixelColor(x, y);
                            dark += std::min({c.red(), c.green(), c.blue()}) < 200;
                        }
                    EXPECT_EQ(dark, 0);
                }
                EXPECT_GE(boxed, 1);
            }
    }
}

// Names that have no room by their dots go farther out with a leader line
// back to the dot, drawn in the name's colour; none left out while some
// place is free, none over another or over a dot.
TEST(LabDiagramView, CrowdedNamesGoFartherWithALeaderLine)
{
    const Experiment experiment(crowded(5), Physics::Einstein);
    LabDiagramView view;
    showMiddle(view, QSize(420, 420), experiment, 0);
    const QImage shown = picture(view);
    const ObserverSlice slice(experiment, experiment.frames()[0]);
    std::vector<QRectF> dots;
    for (const Event& event : experiment.events()) {
        const spacetime::Point e = slice.observed(event.at);
        dots.push_back(QRectF(view.plot().point(e.t, e.x) - QPointF(DotRadius, DotRadius), QSizeF(2, 2) * DotRadius));
    }
    int named = 0, leaders = 0;
    for (const Event& event : experiment.events())
        named += hasLabel(view, experiment.name(event).fr);
    const std::vector<LabDiagramView::Label>& labels = view.labels();
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const LabDiagramView::Label& label = labels[i];
        SCOPED_TRACE(label.text.toStdString());
        for (std::size_t j = i + 1; j < labels.size(); ++j)
            EXPECT_FALSE(label.box.intersects(labels[j].box)) << labels[j].text.toStdString();
        if (label.text != QStringLiteral("maintenant")) {
            for (const QRectF& dot : dots)
                EXPECT_FALSE(label.box.intersects(dot));
        }
        if (!label.leader)
            continue;
        ++leaders;
        // The line to its point is drawn, dark, where no other label's box
        // lies over it.
        const QLineF line = LabDiagramView::leader(label);
        int seen = 0, ink = 0;
        for (double f = 0.2; f < 0.85; f += 0.1) {
            const QPointF at = line.pointAt(f);
            if (std::any_of(labels.begin(), labels.end(),
                            [&](const LabDiagramView::Label& l) { return l.box.adjusted(-2, -2, 2, 2).contains(at); }))
                continue;
            ++seen;
            bool dark = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    dark = dark || qGray(shown.pixel(int(at.x()) + dx, int(at.y()) + dy)) < 160;
            ink += dark;
        }
        EXPECT_EQ(ink, seen) << "leader from " << line.p1().x() << "," << line.p1().y();
    }
    // More names written than fit right beside their dots.
    EXPECT_GT(leaders, 0);
    EXPECT_GT(named, int(experiment.events().size()) / 2);
}

// The pole and the barn: both doors' events are named, in the barn's frame
// (where they are simultaneous, far apart on one line) and in the pole's,
// and the pole's whole passage shows.
TEST(LabDiagramView, BothDoorsOfThePoleAndTheBarnAreNamed)
{
    const Experiment experiment(builtInScenario(QStringLiteral("perche-grange")), Physics::Einstein);
    for (int frame = 0; frame < 2; ++frame)
        for (const QSize size : Sizes) {
            SCOPED_TRACE(testing::Message() << "frame " << frame << ", " << size.width() << "x" << size.height());
            LabDiagramView view;
            showMiddle(view, size, experiment, frame);
            picture(view);
            for (const char* door : {"la porte arrière se ferme", "la porte avant s'ouvre"})
                EXPECT_TRUE(hasLabel(view, QString::fromUtf8(door))) << door;
            const QRectF area = plotArea(view, experiment, frame);
            EXPECT_GT(area.height(), area.width() / 2);
        }
}
