// The diagram's labels at every lesson run, both frames and three sizes,
// (and at the projector's zoom), over the whole run: no label covers another, an event's dot, a crossing
// of the line "maintenant" or the line itself, and every one lies in the
// diagram. The other frame's axes are named in every run.
#include "diagram/SpacetimeDiagramView.h"
#include "diagram/SpacetimePicture.h"
#include "bridge/QtLabelPlacer.h"
#include "spacetime/LessonModels.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QStringList>

#include <cmath>
#include <set>
#include <string>

using namespace spacetime;

namespace {

struct Overlap {
    long frame;
    std::string what;
};

// Frames to look at: the first and last, every frame an event appears on and
// the one before, and a regular sample in between.
std::set<long> framesOf(const LessonModel& m)
{
    const long last = m.mapping.lastFrame;
    std::set<long> frames{1, last};
    for (long f = 1; f <= last; f += std::max(1L, last / 60))
        frames.insert(f);
    for (long f = 2; f <= last; ++f)
        if (m.reachedCount(f) != m.reachedCount(f - 1)) {
            frames.insert(f - 1);
            frames.insert(f);
            frames.insert(std::min(last, f + 3));
        }
    return frames;
}

// The worldlines as the model and the scale put them, in the plot.
std::vector<std::pair<std::string, QLineF>> worldlinesIn(const SpacetimeDiagramView& view, const QRectF& area)
{
    std::vector<std::pair<std::string, QLineF>> out;
    const LessonModel& m = *view.lessonShown();
    const DiagramScale s = view.scaleFor(area);
    const Boost shown = m.boost.partial(view.fraction());
    auto px = [&](Point rest) {
        const Point p = shown.toMoving(rest);
        return QPointF(s.pixelX(p.x), s.pixelY(p.t));
    };
    const QRectF plot = area.adjusted(58 * view.zoom(), 26 * view.zoom(), -18 * view.zoom(), -40 * view.zoom());
    for (const Worldline& w : m.worldlines)
        if (const auto inside = bridge::QtLabelPlacer::clipped(QLineF(px(w.from), px(w.to)), plot))
            out.push_back({w.name, *inside});
    return out;
}

std::vector<Overlap> overlaps(const SpacetimeDiagramView& view, const QRectF& area, long frame)
{
    std::vector<Overlap> found;
    const auto worldlines = worldlinesIn(view, area);
    const auto labels = view.labels(area);
    const auto dots = view.dots(area);
    const QLineF now = view.nowLine(area);
    auto name = [](const SpacetimeDiagramView::Label& l) { return l.text.toStdString(); };
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const QRectF& box = labels[i].box;
        if (!area.contains(box))
            found.push_back({frame, name(labels[i]) + " leaves the diagram"});
        for (std::size_t j = i + 1; j < labels.size(); ++j)
            if (box.intersects(labels[j].box))
                found.push_back({frame, name(labels[i]) + " over " + name(labels[j])});
        for (const QRectF& d : dots)
            if (box.intersects(d))
                found.push_back({frame, name(labels[i]) + " over a dot"});
        if (bridge::QtLabelPlacer::crosses(now, box))
            found.push_back({frame, name(labels[i]) + " on the line maintenant"});
        for (const auto& [line, w] : worldlines)
            if (bridge::QtLabelPlacer::crosses(w, box))
                found.push_back({frame, name(labels[i]) + " on the worldline " + line});
    }
    return found;
}

} // namespace

TEST(SpacetimeLabels, NeverOverlapInAnyRunFrameOrSize)
{
    struct Size {
        QSize size;
        double zoom;
    } sizes[] = {{{480, 360}, 1}, {{700, 540}, 1}, {{1920, 1080}, 1}, {{1920, 1080}, 2}};
    for (int id = 0; id < LessonCount; ++id) {
        const LessonModel model = lessonModel(LessonId(id), spacetimePicture(777));
        const std::set<long> frames = framesOf(model);
        for (const double fraction : {0.0, 1.0})
            for (const auto& [size, zoom] : sizes) {
                SpacetimeDiagramView view;
                view.resize(size);
                view.setZoom(zoom);
                view.setFraction(fraction);
                view.setOtherAxes(true);
                const QRectF area(QPointF(0, 0), QSizeF(size));
                std::vector<Overlap> found;
                for (long frame : frames) {
                    view.setLesson(&model, frame);
                    for (const Overlap& o : overlaps(view, area, frame))
                        found.push_back(o);
                }
                if (!found.empty())
                    ADD_FAILURE() << "run " << id << ", frame " << (fraction ? "moving" : "rest") << ", "
                                  << size.width() << "x" << size.height() << " zoom " << zoom << ": " << found.size()
                                  << " overlaps, first at frame " << found.front().frame << ": "
                                  << found.front().what;
                view.setLesson(nullptr, 0);
            }
    }
}

TEST(SpacetimeLabels, TheOtherFramesAxesAreNamedInEveryRun)
{
    for (int id = 0; id < LessonCount; ++id) {
        const LessonModel model = lessonModel(LessonId(id), spacetimePicture(777));
        for (const double fraction : {0.0, 1.0}) {
            SpacetimeDiagramView view;
            view.resize(700, 540);
            view.setFraction(fraction);
            view.setOtherAxes(true);
            view.setLesson(&model, model.mapping.lastFrame);
            const QString frame = QString::fromUtf8(fraction ? model.units.restName : model.units.movingName);
            const QString prime = fraction ? QString() : QStringLiteral("′");
            int named = 0;
            for (const auto& l : view.labels(QRectF(0, 0, 700, 540)))
                if (l.text == QStringLiteral("t%1 (%2)").arg(prime, frame) ||
                    l.text == QStringLiteral("x%1 (%2)").arg(prime, frame))
                    ++named;
            EXPECT_EQ(named, 2) << "run " << id << " fraction " << fraction;
            view.setLesson(nullptr, 0);
        }
    }
}

// Where "maintenant" crosses a clock, the diagram writes what it reads there:
// B's 3,2 s at the instant of the train when A passes Bob.
TEST(SpacetimeLabels, ClocksReadingsOnTheLineMaintenant)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const LessonModel model = lessonModel(LessonId::TrainReference, spacetimePicture(777));
    SpacetimeDiagramView view;
    view.resize(700, 540);
    view.setLesson(&model, std::lround(model.mapping.referenceFrame));
    QStringList texts;
    for (const auto& l : view.labels(QRectF(0, 0, 700, 540)))
        texts << l.text;
    // A and Bob at 0 s, Bill at 0 s too (his clock reads the train's time),
    // B ahead at 3,2 s.
    EXPECT_TRUE(texts.contains(QStringLiteral("3,2 s"))) << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(texts.count(QStringLiteral("0 s")), 3) << texts.join(QLatin1Char('|')).toStdString();
    view.setLesson(nullptr, 0);
    QLocale::setDefault(before);
}
