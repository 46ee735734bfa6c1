// The laboratory's diagram has numbered axes: the observer's ticks where its
// plot puts them, on round steps written the language's way; its lines stay
// inside the plot in a saved SVG too, and its labels are written on a ground
// that no line crosses.
#include "BuiltInScenario.h"
#include "DiagramChecks.h"
#include "LanguageScope.h"

#include "laboratory/BuiltInScenarios.h"
#include "laboratory/Experiment.h"
#include "laboratory/ObserverSlice.h"
#include "labwindow/LabDiagramView.h"
#include "spacetime/DiagramPalette.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace laboratory;

namespace {

struct Shown {
    Span places, times;
};

Shown showHalfWay(LabDiagramView& view, const Experiment& experiment, int frame, QSize size)
{
    view.resize(size);
    view.setVisible(true);
    QApplication::processEvents();
    const FrameChange observer = experiment.frames().at(std::size_t(frame));
    const ObserverSlice slice(experiment, observer);
    const Span times = slice.timeSpan();
    view.show(&experiment, observer, slice.placeSpan(), times, times.from + 0.5 * times.length());
    QApplication::processEvents();
    return {slice.placeSpan(), times};
}

QRectF plotOf(const LabDiagramView& view, const Shown& shown)
{
    const LabPlot p = view.plot();
    return QRectF(p.point(shown.times.to, shown.places.from), p.point(shown.times.from, shown.places.to));
}

} // namespace

TEST(LabDiagramAxes, TicksWhereThePlotPutsThemOnRoundSteps)
{
    LanguageScope scope;
    const Experiment experiment(builtInScenario(QStringLiteral("train-einstein")), Physics::Einstein);
    for (int frame = 0; frame < int(experiment.frames().size()); ++frame)
        for (const QSize size : {QSize(300, 300), QSize(520, 480), QSize(900, 700)}) {
            SCOPED_TRACE(testing::Message() << "frame " << frame << ", " << size.width());
            LabDiagramView view;
            const Shown shown = showHalfWay(view, experiment, frame, size);
            const LabPlot p = view.plot();
            const QRectF plot = plotOf(view, shown);
            const std::vector<LabDiagramView::Tick> ticks = view.ticks();
            for (const bool time : {true, false}) {
                std::vector<LabDiagramView::Tick> axis;
                for (const auto& t : ticks)
                    if (t.time == time)
                        axis.push_back(t);
                ASSERT_GE(axis.size(), 3u) << "time " << time;
                const double step = axis[1].value - axis[0].value;
                EXPECT_TRUE(diagramchecks::isRoundStep(step)) << step;
                for (std::size_t i = 0; i < axis.size(); ++i) {
                    const auto& t = axis[i];
                    EXPECT_NEAR(t.value, axis[0].value + double(i) * step, 1e-9 * std::max(1.0, std::fabs(t.value)));
                    // Where the plot puts that time or place, on the edge.
                    EXPECT_NEAR(time ? p.tAt(t.at.y()) : p.xAt(t.at.x()), t.value, 1e-9);
                    EXPECT_DOUBLE_EQ(time ? t.at.x() : t.at.y(), time ? plot.left() : plot.bottom());
                    bool read = false;
                    EXPECT_NEAR(QLocale(QLocale::French).toDouble(t.text, &read), t.value, 1e-9);
                    EXPECT_TRUE(read) << t.text.toStdString();
                }
                // Numbers never closer than their text needs.
                const QFontMetricsF fm(view.font());
                for (std::size_t i = 1; i < axis.size(); ++i) {
                    const double apart = time ? axis[i - 1].at.y() - axis[i].at.y() : axis[i].at.x() - axis[i - 1].at.x();
                    EXPECT_GE(apart, time ? fm.height() : fm.horizontalAdvance(axis[i].text));
                }
            }
            // The strokes under the plot, in the picture, at the places' ticks and nowhere else.
            const QImage image = view.grab().toImage();
            std::vector<double> ink =
                diagramchecks::inkAlongRow(image, int(plot.bottom()) + 2, int(plot.left()) + 2, int(plot.right()) - 2);
            // An event's dot on the plot's bottom edge reaches past it.
            const ObserverSlice slice(experiment, experiment.frames()[std::size_t(frame)]);
            auto byADot = [&](double x) {
                for (const Event& event : experiment.events()) {
                    const spacetime::Point e = slice.observed(event.at);
                    const QPointF dot = p.point(e.t, e.x);
                    if (std::fabs(dot.x() - x) < 6 && std::fabs(dot.y() - plot.bottom()) < 6)
                        return true;
                }
                return false;
            };
            // The frame's corners aside.
            auto nearAnEnd = [&](double x) { return x < plot.left() + 5 || x > plot.right() - 5; };
            ink.erase(std::remove_if(ink.begin(), ink.end(), [&](double x) { return byADot(x) || nearAnEnd(x); }),
                      ink.end());
            std::vector<double> expected;
            for (const auto& t : ticks)
                if (!t.time && !nearAnEnd(t.at.x()) && !byADot(t.at.x()))
                    expected.push_back(t.at.x());
            auto listed = [](const std::vector<double>& v) {
                std::string out;
                for (double x : v)
                    out += std::to_string(int(std::lround(x))) + " ";
                return out;
            };
            ASSERT_EQ(ink.size(), expected.size()) << "ink at " << listed(ink) << "ticks at " << listed(expected);
            for (std::size_t i = 0; i < ink.size(); ++i)
                EXPECT_NEAR(ink[i], expected[i], 1.0);
        }
}

// A larger display takes coarser steps on the same diagram; English numbers
// have a decimal point.
TEST(LabDiagramAxes, StepsFollowTheZoomAndNumbersTheLanguage)
{
    LanguageScope scope;
    const Experiment experiment(builtInScenario(QStringLiteral("dilatation")), Physics::Einstein);
    auto timeStep = [&](double zoom) {
        LabDiagramView view;
        view.setZoom(zoom);
        showHalfWay(view, experiment, 0, QSize(700, 700));
        std::vector<double> values;
        for (const auto& t : view.ticks())
            if (t.time)
                values.push_back(t.value);
        return values.size() >= 2 ? values[1] - values[0] : 0.0;
    };
    EXPECT_GT(timeStep(3), timeStep(1));
    ::Language::instance().apply(QStringLiteral("en"));
    QApplication::processEvents();
    LabDiagramView view;
    showHalfWay(view, experiment, 0, QSize(300, 300));
    for (const auto& t : view.ticks()) {
        EXPECT_FALSE(t.text.contains(QLatin1Char(','))) << t.text.toStdString();
        EXPECT_NEAR(QLocale(QLocale::English).toDouble(t.text), t.value, 1e-9) << t.text.toStdString();
    }
}

// Drawn into an SVG (as a worksheet embeds it) and read back, nothing in
// colour lies outside the plot: every line is cut to it, not only clipped.
TEST(LabDiagramAxes, EveryLineStaysInThePlotInASavedSvg)
{
    for (const QString& name : BuiltInScenarios::names()) {
        const Experiment experiment(builtInScenario(name), Physics::Einstein);
        for (int frame = 0; frame < int(experiment.frames().size()); ++frame) {
            SCOPED_TRACE(testing::Message() << name.toStdString() << ", frame " << frame);
            LabDiagramView view;
            const QSize size(420, 360);
            const Shown shown = showHalfWay(view, experiment, frame, size);
            const QRect plot = plotOf(view, shown).toAlignedRect().adjusted(-2, -2, 2, 2);
            const QImage drawn = diagramchecks::svgDrawnBack(
                size, [&](QPainter& p) { view.render(&p, QPoint(), QRegion(QRect(QPoint(), size))); });
            ASSERT_FALSE(drawn.isNull());
            const int outside = diagramchecks::colouredOutside(drawn, plot);
            const int inside = diagramchecks::colouredOutside(drawn, QRect()) - outside;
            EXPECT_GT(inside, 100) << "the lines are drawn";
            EXPECT_EQ(outside, 0);
        }
    }
}

// Inside every label's box there is only its ground and its letters blended
// with it: no line, light or "maintenant" shows through or over it.
TEST(LabDiagramAxes, NoLineCrossesALabel)
{
    const QColor ground = QColor::fromRgb(QRgb(spacetime::palette::LabelGround));
    for (const QString& name : BuiltInScenarios::names()) {
        const Experiment experiment(builtInScenario(name), Physics::Einstein);
        for (int frame = 0; frame < int(experiment.frames().size()); ++frame)
            for (const QSize size : {QSize(300, 300), QSize(580, 560), QSize(1000, 800)}) {
                SCOPED_TRACE(testing::Message() << name.toStdString() << ", frame " << frame << ", " << size.width());
                LabDiagramView view;
                showHalfWay(view, experiment, frame, size);
                const QImage image = view.grab().toImage();
                const ObserverSlice slice(experiment, experiment.frames()[std::size_t(frame)]);
                for (const auto& label : view.labels()) {
                    // "maintenant" may lie under the dots drawn over it when it
                    // has no other room.
                    const QRect inner = label.box.toAlignedRect().adjusted(1, 1, -1, -1);
                    bool underDot = false;
                    for (const Event& event : experiment.events()) {
                        const spacetime::Point e = slice.observed(event.at);
                        underDot = underDot || QRectF(inner).contains(view.plot().point(e.t, e.x)) ||
                                   QRectF(inner).adjusted(-5, -5, 5, 5).contains(view.plot().point(e.t, e.x));
                    }
                    if (underDot)
                        continue;
                    // Its letters' colour: the darkest pixel inside.
                    QColor ink = ground;
                    for (int y = inner.top(); y <= inner.bottom(); ++y)
                        for (int x = inner.left(); x <= inner.right(); ++x)
                            if (qGray(image.pixel(x, y)) < qGray(ink.rgb()))
                                ink = image.pixelColor(x, y);
                    int foreign = 0;
                    for (int y = inner.top(); y <= inner.bottom(); ++y)
                        for (int x = inner.left(); x <= inner.right(); ++x)
                            foreign += diagramchecks::offBlend(image.pixelColor(x, y), ink, ground) > 24;
                    EXPECT_EQ(foreign, 0) << label.text.toStdString();
                }
            }
    }
}

// The other frame's ticks land where the Lorentz transformation puts its
// events (τ, 0) and (0, ξ): in the frame at rest at (γτ, γβτ) and (γβξ, γξ),
// on the hyperbolae t² − x² = ±v²; seen from the moving frame, the rest
// frame's run the other way. Each is drawn on its axis, in the other
// frame's colour, and numbered right beside it when numbered at all.
TEST(LabDiagramAxes, OtherFramesTicksWhereTheLorentzTransformationPutsThem)
{
    LanguageScope scope;
    const Experiment experiment(builtInScenario(QStringLiteral("train-einstein")), Physics::Einstein);
    ASSERT_GE(experiment.frames().size(), 2u);
    const double beta = experiment.frames()[1].beta() - experiment.frames()[0].beta();
    ASSERT_GT(std::fabs(beta), 0.1);
    const double gamma = 1 / std::sqrt(1 - beta * beta);
    for (const int shown : {0, 1})
        for (const QSize size : {QSize(360, 360), QSize(900, 700)}) {
            SCOPED_TRACE(testing::Message() << "frame shown " << shown << ", " << size.width());
            LabDiagramView view;
            const int other = 1 - shown;
            view.setOtherFrame(experiment.frames()[std::size_t(other)], QStringLiteral("autre"));
            const Shown s = showHalfWay(view, experiment, shown, size);
            const LabPlot p = view.plot();
            const QRectF plot = plotOf(view, s);
            const double b = shown == 0 ? beta : -beta; // the other frame's speed as the frame shown sees it
            const std::vector<LabDiagramView::Tick> ticks = view.otherTicks();
            int times = 0, places = 0;
            for (const auto& t : ticks) {
                const double tExpected = t.time ? gamma * t.value : gamma * b * t.value;
                const double xExpected = t.time ? gamma * b * t.value : gamma * t.value;
                EXPECT_NEAR(p.tAt(t.at.y()), tExpected, 1e-9 * std::max(1.0, std::fabs(tExpected)));
                EXPECT_NEAR(p.xAt(t.at.x()), xExpected, 1e-9 * std::max(1.0, std::fabs(xExpected)));
                const double tt = p.tAt(t.at.y()), xx = p.xAt(t.at.x());
                EXPECT_NEAR(t.time ? tt * tt - xx * xx : xx * xx - tt * tt, t.value * t.value,
                            1e-7 * std::max(1.0, t.value * t.value));
                EXPECT_TRUE(plot.contains(t.at));
                EXPECT_NE(t.value, 0.0) << "the origin is the frame shown's";
                (t.time ? times : places) += 1;
            }
            EXPECT_GE(times, 2);
            EXPECT_GE(places, 1);
            // Drawn: the other frame's colour on each tick, and nowhere when it is taken away.
            const QColor colour = QColor::fromRgb(QRgb(spacetime::palette::OtherAxes));
            auto near = [&](const QImage& image, QPointF at) {
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx) {
                        const QColor c = image.pixelColor(int(at.x()) + dx, int(at.y()) + dy);
                        if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                                std::abs(c.blue() - colour.blue()) < 60)
                            return true;
                    }
                return false;
            };
            // An event's dot drawn over a tick hides it.
            const ObserverSlice slice(experiment, experiment.frames()[std::size_t(shown)]);
            auto byADot = [&](QPointF at) {
                return std::any_of(experiment.events().begin(), experiment.events().end(), [&](const Event& event) {
                    const spacetime::Point e = slice.observed(event.at);
                    return QLineF(p.point(e.t, e.x), at).length() < 6;
                });
            };
            const QImage with = view.grab().toImage();
            // A label's box may lie over a tick, as over any line.
            auto underALabel = [&](QPointF at) {
                return std::any_of(view.labels().begin(), view.labels().end(), [&](const LabDiagramView::Label& l) {
                    return l.box.adjusted(-3, -3, 3, 3).contains(at);
                });
            };
            for (const auto& t : ticks)
                EXPECT_TRUE(byADot(t.at) || underALabel(t.at) || near(with, t.at)) << t.value;
            // Its numbers, by their ticks.
            int numbered = 0;
            for (const auto& label : view.labels())
                for (const auto& t : ticks)
                    if (label.text == t.text && QRectF(label.box).adjusted(-12, -12, 12, 12).contains(t.at))
                        ++numbered;
            EXPECT_GE(numbered, 2);
            view.setOtherFrame(std::nullopt, QString());
            QApplication::processEvents();
            EXPECT_TRUE(view.otherTicks().empty());
            const QImage without = view.grab().toImage();
            for (const auto& t : ticks)
                EXPECT_FALSE(near(without, t.at)) << t.value;
        }
}

// The observer's own frame chosen as the other draws nothing more; in
// Galileo's physics the other frame's time axis leans and its space axis is
// the observer's, numbered at the same places.
TEST(LabDiagramAxes, OtherFrameAsTheObserversOrGalileos)
{
    LanguageScope scope;
    {
        const Experiment experiment(builtInScenario(QStringLiteral("train-einstein")), Physics::Einstein);
        LabDiagramView view;
        view.setOtherFrame(experiment.frames()[0], QStringLiteral("rails"));
        showHalfWay(view, experiment, 0, QSize(500, 500));
        EXPECT_TRUE(view.otherTicks().empty());
    }
    const Experiment experiment(builtInScenario(QStringLiteral("train-einstein")), Physics::Galilee);
    LabDiagramView view;
    view.setOtherFrame(experiment.frames()[1], QStringLiteral("train"));
    showHalfWay(view, experiment, 0, QSize(600, 600));
    const LabPlot p = view.plot();
    const double beta = experiment.frames()[1].beta();
    int times = 0;
    for (const auto& t : view.otherTicks()) {
        if (t.time) {
            ++times;
            EXPECT_NEAR(p.tAt(t.at.y()), t.value, 1e-9 * std::max(1.0, std::fabs(t.value)));
            EXPECT_NEAR(p.xAt(t.at.x()), beta * t.value, 1e-9 * std::max(1.0, std::fabs(t.value)));
        } else {
            EXPECT_NEAR(p.tAt(t.at.y()), 0, 1e-9);
            EXPECT_NEAR(p.xAt(t.at.x()), t.value, 1e-9 * std::max(1.0, std::fabs(t.value)));
        }
    }
    EXPECT_GE(times, 2);
}
