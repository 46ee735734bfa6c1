// The diagram's numbered axes: the frame shown's ticks where its scale puts
// them, on round steps that follow the size and the zoom, written in the
// language's format; the other frame's ticks at its own times and places,
// on the hyperbolae that calibrate them; and every label written on a
// ground of its own that no line crosses.
#include "DiagramChecks.h"
#include "LanguageScope.h"

#include "diagram/SpacetimeDiagramView.h"
#include "diagram/SpacetimePicture.h"
#include "spacetime/DiagramPalette.h"
#include "spacetime/LessonModels.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

using namespace spacetime;

namespace {

QRectF plotOf(const SpacetimeDiagramView& view, const QRectF& area)
{
    const double z = view.zoom();
    return area.adjusted(58 * z, 26 * z, -18 * z, -40 * z);
}

QImage rendered(const SpacetimeDiagramView& view, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    view.render(p, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

std::vector<SpacetimeDiagramView::Tick> ticksOf(const SpacetimeDiagramView& view, const QRectF& area, bool time,
                                                bool other)
{
    std::vector<SpacetimeDiagramView::Tick> out;
    for (const auto& t : view.ticks(area))
        if (t.time == time && t.other == other)
            out.push_back(t);
    return out;
}

double distanceToCurves(QPointF p, const std::vector<QPolygonF>& curves)
{
    double best = std::numeric_limits<double>::infinity();
    for (const QPolygonF& c : curves)
        for (int i = 0; i + 1 < c.size(); ++i) {
            const QPointF a = c[i], ab = c[i + 1] - c[i];
            const double l2 = QPointF::dotProduct(ab, ab);
            const double f = l2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / l2, 0.0, 1.0) : 0.0;
            const QPointF d = a + ab * f - p;
            best = std::min(best, std::hypot(d.x(), d.y()));
        }
    return best;
}

} // namespace

// Along the bottom edge, a stroke just under the plot at each number's
// place and nowhere else; the number is the position the scale gives that
// column, on a round step, written with a decimal comma in French.
TEST(DiagramAxes, TheFrameShownsTicksAreWhereItsScalePutsThem)
{
    LanguageScope scope;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    for (int id = 0; id < LessonCount; ++id) {
        const LessonModel model = lessonModel(LessonId(id), spacetimePicture(777));
        SpacetimeDiagramView view;
        view.resize(700, 540);
        view.setLesson(&model, model.mapping.lastFrame);
        const QRectF area(0, 0, 700, 540);
        const QRectF plot = plotOf(view, area);
        const DiagramScale s = view.scaleFor(area);
        for (const bool time : {true, false}) {
            const auto ticks = ticksOf(view, area, time, false);
            ASSERT_GE(ticks.size(), 3u) << "run " << id;
            const double step = ticks[1].value - ticks[0].value;
            EXPECT_TRUE(diagramchecks::isRoundStep(step)) << "run " << id << " step " << step;
            for (std::size_t i = 0; i < ticks.size(); ++i) {
                const auto& t = ticks[i];
                EXPECT_NEAR(t.value, ticks[0].value + double(i) * step, 1e-9 * std::max(1.0, std::fabs(t.value)));
                if (time)
                    EXPECT_NEAR(s.timeAt(t.at.y()), t.value, 1e-9 * std::max(1.0, std::fabs(t.value)));
                else
                    EXPECT_NEAR(s.positionAt(t.at.x()), t.value, 1e-9 * std::max(1.0, std::fabs(t.value)));
                bool read = false;
                EXPECT_NEAR(QLocale().toDouble(t.text, &read), t.value, 1e-9) << t.text.toStdString();
                EXPECT_TRUE(read) << t.text.toStdString();
                EXPECT_EQ(t.text.contains(QLatin1Char('.')), false) << t.text.toStdString();
            }
        }
        // The strokes drawn: dark runs in the row just under the plot, each
        // at the centre of its ink.
        const QImage image = rendered(view, QSize(700, 540));
        const int row = int(plot.bottom()) + 2;
        // The frame's corners aside.
        auto nearAnEnd = [&](double x) { return x < plot.left() + 5 || x > plot.right() - 5; };
        std::vector<double> columns = diagramchecks::inkAlongRow(image, row, int(plot.left()), int(plot.right()));
        columns.erase(std::remove_if(columns.begin(), columns.end(), nearAnEnd), columns.end());
        std::vector<double> expected;
        for (const auto& t : ticksOf(view, area, false, false))
            if (!nearAnEnd(t.at.x()))
                expected.push_back(t.at.x());
        ASSERT_EQ(columns.size(), expected.size()) << "run " << id;
        for (std::size_t i = 0; i < columns.size(); ++i)
            EXPECT_NEAR(columns[i], expected[i], 1.0) << "run " << id;
        view.setLesson(nullptr, 0);
    }
}

// The steps follow the room the numbers need: finer on a larger diagram,
// coarser when the zoom enlarges the text, never so fine that two numbers
// touch.
TEST(DiagramAxes, StepsFollowTheSizeAndTheZoom)
{
    const LessonModel model = lessonModel(LessonId::TimeDilation, spacetimePicture(777));
    auto stepAt = [&](QSize size, double zoom, bool time) {
        SpacetimeDiagramView view;
        view.resize(size);
        view.setZoom(zoom);
        view.setLesson(&model, model.mapping.lastFrame);
        const QRectF area(QPointF(0, 0), QSizeF(size));
        const auto ticks = ticksOf(view, area, time, false);
        EXPECT_GE(ticks.size(), 2u) << size.width() << " zoom " << zoom;
        if (ticks.size() < 2)
            return 0.0;
        const QFontMetricsF fm(view.font());
        const double apart = time ? ticks[0].at.y() - ticks[1].at.y() : ticks[1].at.x() - ticks[0].at.x();
        double widest = 0;
        for (const auto& t : ticks)
            widest = std::max(widest, fm.horizontalAdvance(t.text));
        EXPECT_GE(apart, time ? fm.height() * 1.5 : widest + fm.height() / 2) << size.width() << " zoom " << zoom;
        view.setLesson(nullptr, 0);
        return ticks[1].value - ticks[0].value;
    };
    for (const bool time : {true, false}) {
        const double small = stepAt({360, 280}, 1, time), large = stepAt({1920, 1080}, 1, time);
        const double zoomed = stepAt({1920, 1080}, 3, time);
        EXPECT_GT(small, large) << "time " << time;
        EXPECT_GT(zoomed, large) << "time " << time;
    }
}

// With the other frame's axes shown, its ticks are its own events: a tick
// t′ of its time axis is on the curve c²t² − x² = c²t′² of the frame shown,
// a tick x′ of its space axis on x² − c²t² = x′²; where the hyperbolae are
// drawn, each whole one runs through its tick. A stroke is drawn across the
// axis there, and the numbers are written by their ticks where they have room.
TEST(DiagramAxes, TheOtherFramesTicksAreOnTheHyperbolae)
{
    for (int id = 0; id < LessonCount; ++id) {
        const LessonModel model = lessonModel(LessonId(id), spacetimePicture(777));
        for (const double fraction : {0.0, 1.0}) {
            SpacetimeDiagramView view;
            view.resize(1200, 900);
            view.setFraction(fraction);
            view.setOtherAxes(true);
            view.setHyperbolae(true);
            view.setLesson(&model, model.mapping.lastFrame);
            const QRectF area(0, 0, 1200, 900);
            const DiagramScale s = view.scaleFor(area);
            const Point o = model.boost.origin();
            const double c = model.boost.c();
            const auto curves = view.hyperbolaCurves(area);
            const QImage image = rendered(view, QSize(1200, 900));
            const auto labels = view.labels(area);
            int numbered = 0, onCurve = 0;
            for (const bool time : {true, false}) {
                const auto ticks = ticksOf(view, area, time, true);
                EXPECT_GE(ticks.size(), 2u) << "run " << id << " fraction " << fraction << " time " << time;
                for (const auto& t : ticks) {
                    const double dt = s.timeAt(t.at.y()) - o.t, dx = s.positionAt(t.at.x()) - o.x;
                    if (!model.boost.relativistic()) {
                        // Galilean time is the same in both frames.
                        if (time) {
                            EXPECT_NEAR(dt + o.t, t.value, 1e-6 * std::max(1.0, std::fabs(t.value)));
                        }
                    } else {
                        const double own = time ? c * (t.value - o.t) : t.value - o.x;
                        const double interval = time ? c * c * dt * dt - dx * dx : dx * dx - c * c * dt * dt;
                        EXPECT_NEAR(interval, own * own, 1e-6 * std::max(1.0, own * own))
                            << "run " << id << " fraction " << fraction << " value " << t.value;
                        // In the lessons told in light-seconds, every hyperbola
                        // is drawn and a whole second of the other's time on one.
                        const double n = std::fabs(own);
                        const bool everyHyperbola =
                            LessonId(id) == LessonId::TimeDilation || LessonId(id) == LessonId::TrainReference;
                        if (everyHyperbola && time && std::fabs(n - std::round(n)) < 1e-9 && n >= 1) {
                            EXPECT_LE(distanceToCurves(t.at, curves), 1.5) << "run " << id << " n " << n;
                            ++onCurve;
                        }
                    }
                    // Under a label or a dot the stroke is hidden.
                    const QRectF near(t.at - QPointF(3, 3), QSizeF(6, 6));
                    bool hidden = false;
                    for (const auto& l : labels)
                        hidden = hidden || l.box.intersects(near);
                    for (const QRectF& d : view.dots(area))
                        hidden = hidden || d.intersects(near);
                    if (hidden)
                        continue;
                    // The stroke, in the other frame's colour.
                    int violet = 0;
                    for (int dy = -2; dy <= 2; ++dy)
                        for (int dx2 = -2; dx2 <= 2; ++dx2) {
                            const QColor px = image.pixelColor(QPoint(int(t.at.x()) + dx2, int(t.at.y()) + dy));
                            violet += px.blue() > px.green() + 80 && px.red() > px.green() + 40;
                        }
                    EXPECT_GT(violet, 0) << "run " << id << " value " << t.value;
                }
                for (const auto& t : ticks)
                    for (const auto& l : labels)
                        numbered += l.text == t.text && l.anchor == t.at;
            }
            EXPECT_GE(numbered, 2) << "run " << id << " fraction " << fraction;
            if (LessonId(id) == LessonId::TimeDilation || LessonId(id) == LessonId::TrainReference) {
                EXPECT_GE(onCurve, 1) << "run " << id << " fraction " << fraction;
            }
            view.setLesson(nullptr, 0);
        }
    }
}

// Every label is written on an opaque ground: inside its box only that
// ground and its own letters, blended with it; no line, leader or dot shows
// through or over it. All runs, both frames, three sizes, through the run.
TEST(DiagramAxes, NoLineCrossesALabel)
{
    const QColor ground = QColor::fromRgb(QRgb(palette::LabelGround));
    auto onSegment = [&](const QColor& p, const QColor& ink) { return diagramchecks::offBlend(p, ink, ground) <= 16; };
    const QSize sizes[] = {{480, 360}, {700, 540}, {1280, 900}};
    for (int id = 0; id < LessonCount; ++id) {
        const LessonModel model = lessonModel(LessonId(id), spacetimePicture(777));
        const long last = model.mapping.lastFrame;
        for (const double fraction : {0.0, 1.0})
            for (const QSize& size : sizes) {
                SpacetimeDiagramView view;
                view.resize(size);
                view.setFraction(fraction);
                view.setOtherAxes(true);
                int crossed = 0;
                std::string first;
                for (const long frame : {last / 4, last / 2, 3 * last / 4, last}) {
                    view.setLesson(&model, std::max(1L, frame));
                    const QImage image = rendered(view, size);
                    for (const auto& l : view.labels(QRectF(QPointF(0, 0), QSizeF(size)))) {
                        const QRect inner = l.box.toAlignedRect().adjusted(1, 1, -1, -1);
                        for (int y = inner.top(); y <= inner.bottom(); ++y)
                            for (int x = inner.left(); x <= inner.right(); ++x)
                                if (!onSegment(image.pixelColor(x, y), l.colour) && !crossed++)
                                    first = l.text.toStdString() + " at frame " + std::to_string(frame) + ", pixel (" +
                                            std::to_string(x) + ", " + std::to_string(y) + ") is " +
                                            image.pixelColor(x, y).name().toStdString();
                    }
                }
                EXPECT_EQ(crossed, 0) << "run " << id << " fraction " << fraction << " " << size.width()
                                      << ": first " << first;
                view.setLesson(nullptr, 0);
            }
    }
}

// Saved as SVG (as the worksheet embeds it) with every option on and read
// back, nothing in colour lies outside the plot: each line, tick and curve
// is cut to it, not left to a clip the drawing may not keep.
TEST(DiagramAxes, EveryLineStaysInThePlotInASavedSvg)
{
    for (int id = 0; id < LessonCount; ++id) {
        const LessonModel model = lessonModel(LessonId(id), spacetimePicture(777));
        for (const double fraction : {0.0, 1.0}) {
            SpacetimeDiagramView view;
            const QSize size(640, 480);
            view.resize(size);
            view.setFraction(fraction);
            view.setOtherAxes(true);
            view.setHyperbolae(true);
            view.setSimultaneity(true);
            view.setLesson(&model, model.mapping.lastFrame);
            view.setSelected(0);
            const QImage drawn = diagramchecks::svgDrawnBack(
                size, [&](QPainter& p) { view.render(p, QRectF(QPointF(0, 0), QSizeF(size))); });
            ASSERT_FALSE(drawn.isNull());
            // Dots on the plot's edge reach a few pixels past it.
            const QRect plot =
                plotOf(view, QRectF(QPointF(0, 0), QSizeF(size))).toAlignedRect().adjusted(-6, -6, 6, 6);
            const int outside = diagramchecks::colouredOutside(drawn, plot);
            EXPECT_EQ(outside, 0) << "run " << id << " fraction " << fraction;
            view.setLesson(nullptr, 0);
        }
    }
}
