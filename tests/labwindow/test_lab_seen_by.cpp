// « Ce que voit » in the laboratory's window: the table's column of when the
// chosen clock sees each event, and the dashed light from an event to it in
// the diagram, nowhere while no one is chosen.
#include "laboratory/Experiment.h"
#include "laboratory/ObserverSlice.h"
#include "labwindow/LabDiagramView.h"
#include "labwindow/LabEventsModel.h"
#include "labwindow/LaboratoryWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>

using namespace laboratory;

namespace {

int columnNamed(const LabEventsModel& m, const QString& header)
{
    for (int c = 0; c < m.columnCount(); ++c)
        if (m.header(c) == header)
            return c;
    return -1;
}

int rowNamed(const LabEventsModel& m, const QString& name)
{
    for (int r = 0; r < m.rowCount(); ++r)
        if (m.text(r, 0) == name)
            return r;
    ADD_FAILURE() << "no row " << name.toStdString();
    return -1;
}

} // namespace

TEST(LabSeenBy, TheTableSaysWhenTheChosenClockSeesEachEvent)
{
    LaboratoryWindow window;
    ASSERT_TRUE(window.openScenario(QStringLiteral("train-einstein")));
    window.resize(1000, 700);
    window.show();
    QApplication::processEvents();
    LabEventsModel& events = *window.events();
    const int columns = events.columnCount();
    const QString copied = events.toTsv();
    // « personne », the passenger, the platform observer.
    ASSERT_EQ(window.seenByChoice()->count(), 3);
    EXPECT_EQ(window.seenByChoice()->itemText(0), QStringLiteral("personne"));
    EXPECT_EQ(window.seenByChoice()->itemText(2), QStringLiteral("observateur du quai"));
    EXPECT_EQ(columnNamed(events, QStringLiteral("vu par passager à")), -1);

    struct Case {
        int clock;
        const char* header;
        const char* front; // when the front strike is seen, the rear one
        const char* rear;
    };
    // v = 0,6 c: the passenger sees the front strike at t′ = −3 + 5, the rear at 3 + 5;
    // the platform observer, halfway, both at 4.
    for (const Case c : {Case{0, "vu par passager à", "2", "8"}, Case{1, "vu par observateur du quai à", "4", "4"}}) {
        SCOPED_TRACE(c.header);
        window.seenByChoice()->setCurrentIndex(c.clock + 1);
        emit window.seenByChoice()->activated(c.clock + 1);
        ASSERT_EQ(window.seenBy(), c.clock);
        ASSERT_EQ(events.columnCount(), columns + 1);
        const int seen = columnNamed(events, QString::fromUtf8(c.header));
        ASSERT_EQ(seen, columns);
        EXPECT_EQ(events.text(rowNamed(events, QStringLiteral("éclair avant")), seen), QLatin1String(c.front));
        EXPECT_EQ(events.text(rowNamed(events, QStringLiteral("éclair arrière")), seen), QLatin1String(c.rear));
        EXPECT_TRUE(events.toTsv().startsWith(copied.section(QLatin1Char('\n'), 0, 0) + QLatin1Char('\t')));
    }
    // Kept through a change of observer, the rows in the train's order.
    window.chooseSeenBy(0);
    window.chooseFrame(1);
    QApplication::processEvents();
    EXPECT_EQ(events.text(rowNamed(events, QStringLiteral("éclair avant")), columns), QStringLiteral("2"));

    // Back to no one: the table and its copy as they were.
    window.chooseFrame(0);
    window.chooseSeenBy(-1);
    EXPECT_EQ(window.seenByChoice()->currentIndex(), 0);
    EXPECT_EQ(events.columnCount(), columns);
    EXPECT_EQ(events.toTsv(), copied);
}

TEST(LabSeenBy, TheDiagramDrawsTheLightFromAnEventToTheChosenClock)
{
    // A named event at the origin, which sends no light of its own, and a
    // clock at rest 6 away: the only light line is the one seen.
    Scenario s;
    s.title = {QStringLiteral("vu"), QStringLiteral("seen")};
    s.frames = {{QStringLiteral("rails"), {QStringLiteral("rails"), QStringLiteral("rails")}, 0}};
    s.objects.emplace_back(NamedEvent{QStringLiteral("e"), {QStringLiteral("e"), QStringLiteral("e")}, 0, 0, 0});
    s.objects.emplace_back(Clock{QStringLiteral("h"), {QStringLiteral("horloge"), QStringLiteral("clock")}, 0, 6});
    const Experiment experiment(s, Physics::Einstein);
    ASSERT_EQ(experiment.clocks().size(), 1u);
    LabDiagramView view;
    view.resize(420, 420);
    view.setVisible(true);
    QApplication::processEvents();
    const FrameChange observer = experiment.frames().front();
    const Span times{-1, 9}, places{-2, 8};
    view.show(&experiment, observer, places, times, times.from);

    // Ink in the light's hue near each point of the segment from (0, 0) to (6, 6).
    auto inkAlong = [&view] {
        const QImage image = view.grab().toImage();
        const LabPlot p = view.plot();
        int inked = 0;
        for (int i = 1; i < 30; ++i) {
            const double t = 1 + 4.0 * i / 30; // away from the event's dot and the clock's line
            const QPointF at = p.point(t, t);
            bool near = false;
            for (int dx = -1; dx <= 1 && !near; ++dx)
                for (int dy = -1; dy <= 1 && !near; ++dy) {
                    const QColor c = image.pixelColor(int(at.x()) + dx, int(at.y()) + dy);
                    near = std::min({c.red(), c.green(), c.blue()}) < 200;
                }
            inked += near;
        }
        return inked;
    };
    EXPECT_EQ(inkAlong(), 0);
    view.setSeenBy(0);
    QApplication::processEvents();
    const int dashed = inkAlong();
    EXPECT_GE(dashed, 10); // dashes: most of the points, not every one
    view.setSeenBy(-1);
    QApplication::processEvents();
    EXPECT_EQ(inkAlong(), 0);
}
