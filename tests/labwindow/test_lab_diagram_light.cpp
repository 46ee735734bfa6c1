// The laboratory diagram's light lines: a few are all drawn; thousands, which
// would merge into one solid band, are thinned so that each line drawn stands
// apart from the next, and a note says how many are drawn.
#include "laboratory/Experiment.h"
#include "laboratory/ObserverSlice.h"
#include "labwindow/LabDiagramView.h"

#include <QApplication>
#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>

using namespace laboratory;

namespace {

// One source at rest flashing both ways every `period`, for 20 units of
// time, between two clocks 10 away.
Scenario flashing(double period)
{
    Scenario s;
    s.title = {QStringLiteral("lumière"), QStringLiteral("light")};
    s.frames = {{QStringLiteral("rails"), {QStringLiteral("rails"), QStringLiteral("rails")}, 0}};
    Blinker b;
    b.id = QStringLiteral("b");
    b.name = {QStringLiteral("source"), QStringLiteral("source")};
    b.period = period;
    b.from = 0;
    b.until = 20.0 - period / 2;
    b.direction = Direction::Both;
    s.objects.emplace_back(b);
    for (int side : {-1, 1}) {
        Clock c;
        c.id = QStringLiteral("c%1").arg(side);
        c.name = {QStringLiteral("horloge"), QStringLiteral("clock")};
        c.x = 10.0 * side;
        s.objects.emplace_back(c);
    }
    return s;
}

struct InkRun {
    int from, to; // columns, inclusive
};

// The runs of drawn (not white) pixels along row `y`, inside columns [left, right].
std::vector<InkRun> inkRuns(const QImage& image, int y, int left, int right)
{
    std::vector<InkRun> runs;
    for (int x = left; x <= right; ++x) {
        const QColor c = image.pixelColor(x, y);
        const bool ink = std::min({c.red(), c.green(), c.blue()}) < 235;
        if (ink && (runs.empty() || runs.back().to != x - 1))
            runs.push_back({x, x});
        else if (ink)
            runs.back().to = x;
    }
    return runs;
}

bool hasNote(const LabDiagramView& view)
{
    return std::any_of(view.labels().begin(), view.labels().end(), [](const LabDiagramView::Label& l) {
        return l.text.startsWith(QStringLiteral("lumière : "));
    });
}

} // namespace

TEST(LabDiagramLight, DenseLightStaysSingleLinesAndSaysSo)
{
    struct Case {
        double period;
        bool thinned;
    };
    for (const Case c : {Case{4, false}, Case{0.04, true}}) {
        SCOPED_TRACE(c.period);
        const Experiment experiment(flashing(c.period), Physics::Einstein);
        ASSERT_EQ(experiment.pulses().size(), std::size_t(2 * std::lround(20 / c.period)));
        LabDiagramView view;
        view.resize(420, 420);
        view.setVisible(true);
        QApplication::processEvents();
        const FrameChange observer = experiment.frames().front();
        const ObserverSlice slice(experiment, observer);
        const Span times = slice.timeSpan(), places = slice.placeSpan();
        view.show(&experiment, observer, places, times, times.from);
        const QImage image = view.grab().toImage();
        EXPECT_EQ(hasNote(view), c.thinned);

        // A row across the upper part of the plot, between the source and
        // the clock on its right, away from their lines and dots, from the
        // axes and "maintenant": only light crosses it.
        const LabPlot p = view.plot();
        const int left = int(p.px(1)), right = int(p.px(9));
        // The first such row from 0.7 of the height up that no name's box
        // covers (names sit on opaque boxes, over the light if need be).
        int y = int(p.py(times.from + 0.7 * times.length()));
        const int top = int(p.py(times.from + 0.9 * times.length()));
        auto covered = [&](int row) {
            return std::any_of(view.labels().begin(), view.labels().end(), [&](const LabDiagramView::Label& l) {
                return l.box.intersects(QRectF(left, row - 1, right - left, 3));
            });
        };
        while (y > top && covered(y))
            --y;
        ASSERT_FALSE(covered(y)) << "no row free of names";
        const std::vector<InkRun> runs = inkRuns(image, y, left, right);
        ASSERT_GE(runs.size(), 2u);
        if (c.thinned) {
            // Many lines, each narrow, with light ground between: no band.
            EXPECT_GE(runs.size(), 10u);
            int inked = 0;
            for (const InkRun& r : runs) {
                EXPECT_LE(r.to - r.from + 1, 6) << "at column " << r.from;
                inked += r.to - r.from + 1;
            }
            EXPECT_LT(inked, 0.75 * (runs.back().to - runs.front().from + 1));
        }
    }
}
