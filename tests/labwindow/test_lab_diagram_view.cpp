// The laboratory's diagram keeps what does not move with the time in images:
// after a change of observer, of time, of size or of language it must show
// exactly what a diagram painted for the first time shows. Above its cap of
// events the names are hidden and a note says how many events there are.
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

Scenario builtIn(const QString& name)
{
    const ReadResult read = BuiltInScenarios::open(name);
    EXPECT_TRUE(read.ok()) << read.error.toStdString();
    return read.ok() ? *read.scenario : Scenario();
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
    const std::vector<Scenario> scenarios{builtIn(QStringLiteral("train-einstein")), crowded(300)};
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
    const std::vector<Scenario> scenarios{builtIn(QStringLiteral("train-einstein")), crowded(300)};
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
