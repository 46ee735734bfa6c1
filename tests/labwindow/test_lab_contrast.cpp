// The laboratory's scene and diagram in "Contraste élevé" and on a dark
// desktop, measured on their pixels: the colours that cover the picture are
// the few of the mapping, and each stands at 3:1 at least against the ground
// (or is a ground itself); on a dark desktop the grounds are dark and the
// lines light. A switch back shows the design's pixels again.
#include "BuiltInScenario.h"
#include "HighContrastScope.h"

#include "laboratory/Experiment.h"
#include "laboratory/ObserverSlice.h"
#include "labwindow/LabDiagramView.h"
#include "labwindow/LabSceneView.h"
#include "spacetime/DiagramPalette.h"

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <gtest/gtest.h>


using namespace laboratory;

namespace {

QImage picture(QWidget& view)
{
    return view.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

struct Views {
    Experiment experiment;
    QWidget window;
    LabSceneView* scene = new LabSceneView(&window);
    LabDiagramView* diagram = new LabDiagramView(&window);

    explicit Views(const char* scenario = "train-einstein")
        : experiment(builtInScenario(QString::fromUtf8(scenario)), Physics::Einstein)
    {
        window.resize(1000, 900);
        scene->setGeometry(0, 0, 1000, 400);
        diagram->setGeometry(0, 400, 600, 480);
        window.show();
        QApplication::processEvents();
        const FrameChange observer = experiment.frames()[0];
        const ObserverSlice slice(experiment, observer);
        const Span times = slice.timeSpan();
        const double time = times.from + 0.45 * times.length();
        scene->show(&experiment, observer, slice.placeSpan(), time);
        diagram->show(&experiment, observer, slice.placeSpan(), times, time);
    }
};

// The train and its flashes; the barn with its roof and doors around the pole;
// the twins' rocket and the star where it turns.
const char* const Scenarios[] = {"train-einstein", "perche-grange", "jumeaux"};

} // namespace

TEST(LabContrast, HighContrastSceneAndDiagram)
{
    for (const char* scenario : Scenarios) {
    SCOPED_TRACE(scenario);
    Views views(scenario);
    const QImage sceneBefore = picture(*views.scene), diagramBefore = picture(*views.diagram);
    {
        HighContrastScope on;
        expectReadable(picture(*views.scene), true, "scene");
        expectReadable(picture(*views.diagram), true, "diagram");
        EXPECT_NE(picture(*views.scene), sceneBefore);
    }
    EXPECT_EQ(picture(*views.scene), sceneBefore);
    EXPECT_EQ(picture(*views.diagram), diagramBefore);
    }
}

// A dark palette set on the window: the scene's ground and the diagram's
// plot turn dark, what is drawn on them light enough; the palette given
// back, the design returns.
TEST(LabContrast, DarkDesktop)
{
    for (const char* scenario : Scenarios) {
    SCOPED_TRACE(scenario);
    Views views(scenario);
    const QImage sceneBefore = picture(*views.scene), diagramBefore = picture(*views.diagram);
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(40, 40, 44));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(30, 30, 32));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    const QPalette light = views.window.palette();
    views.window.setPalette(dark);
    QApplication::processEvents();
    for (QWidget* view : {static_cast<QWidget*>(views.scene), static_cast<QWidget*>(views.diagram)}) {
        const QImage shown = picture(*view);
        const char* which = view == views.scene ? "scene" : "diagram";
        const std::vector<Seen> main = mainColours(shown);
        ASSERT_FALSE(main.empty());
        EXPECT_LT(HighContrast::luminance(main.front().colour), 0.05) << which << ": " << hex(main.front().colour);
        expectReadable(shown, false, which);
    }
    views.window.setPalette(light);
    QApplication::processEvents();
    EXPECT_EQ(picture(*views.scene), sceneBefore);
    EXPECT_EQ(picture(*views.diagram), diagramBefore);
    }
}

namespace {
int pixelsOf(const QImage& image, const QColor& colour, const QRect& within)
{
    int count = 0;
    for (int y = std::max(0, within.top()); y <= std::min(image.height() - 1, within.bottom()); ++y)
        for (int x = std::max(0, within.left()); x <= std::min(image.width() - 1, within.right()); ++x)
            count += image.pixelColor(x, y).rgb() == colour.rgb();
    return count;
}
QColor colour(Color c)
{
    return QColor(c.red, c.green, c.blue);
}
} // namespace

// In high contrast the diagram's grid turns grey (not the white of the
// plot, which would hide it) and the light pulses' arrows yellow inside a
// black edge; off, both are as designed.
TEST(LabContrast, TheGridAndThePulsesStayVisible)
{
    Views views("train-einstein");
    const QRect lane(0, int(views.scene->rows().light()) - 30, views.scene->width(), 60);
    std::vector<std::pair<bool, QPointF>> shown;
    for (const LabDiagramView::Tick& t : views.diagram->ticks())
        shown.emplace_back(t.time, t.at);
    const auto lines = gridThrough(shown);
    ASSERT_GE(lines.size(), 4u);
    const double designed = visibleShare(picture(*views.diagram), lines, HighContrast::White);
    EXPECT_LT(designed, 0.5) << "a faint grid as designed";
    const int pulseOff = pixelsOf(picture(*views.scene), LabSceneView::PulseColor, lane);
    EXPECT_GT(pulseOff, 10) << "pulses in flight at this time";
    HighContrastScope on;
    const QImage scene = picture(*views.scene);
    EXPECT_GT(visibleShare(picture(*views.diagram), lines, HighContrast::White), 0.9);
    EXPECT_EQ(pixelsOf(scene, LabSceneView::PulseColor, lane), 0);
    const int yellow = pixelsOf(scene, colour(HighContrast::Yellow), lane);
    EXPECT_GT(yellow, pulseOff / 2);
    // The yellow is edged with black: each row of yellow across an arrow
    // meets a black pixel within 3 pixels of either end.
    int runs = 0, edged = 0;
    auto black = [&](int x, int y) {
        return x >= 0 && x < scene.width() && scene.pixelColor(x, y).rgb() == colour(HighContrast::Black).rgb();
    };
    for (int y = lane.top(); y <= lane.bottom(); ++y)
        for (int x = 0; x < scene.width(); ++x) {
            if (scene.pixelColor(x, y).rgb() != colour(HighContrast::Yellow).rgb())
                continue;
            int end = x;
            while (end + 1 < scene.width() && scene.pixelColor(end + 1, y).rgb() == colour(HighContrast::Yellow).rgb())
                ++end;
            ++runs;
            bool left = false, right = false;
            for (int d = 1; d <= 3; ++d) {
                left = left || black(x - d, y);
                right = right || black(end + d, y);
            }
            edged += left && right;
            x = end;
        }
    EXPECT_GT(runs, 0);
    EXPECT_EQ(edged, runs);
}

// On a dark desktop the diagram's grid stands at 3:1 on the dark plot (the
// light design's grey turned over would not); the palette given back, the
// design's pixels return.
TEST(LabContrast, TheGridStaysVisibleOnADarkDesktop)
{
    Views views("train-einstein");
    std::vector<std::pair<bool, QPointF>> shown;
    for (const LabDiagramView::Tick& t : views.diagram->ticks())
        shown.emplace_back(t.time, t.at);
    const auto lines = gridThrough(shown);
    ASSERT_GE(lines.size(), 4u);
    const QImage design = picture(*views.diagram);
    const QPalette light = views.window.palette();
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(40, 40, 44));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    views.window.setPalette(dark);
    QApplication::processEvents();
    const QImage shownDark = picture(*views.diagram);
    const QColor plot = HighContrast::darkGround(Qt::white);
    const Color ground(plot.red(), plot.green(), plot.blue());
    EXPECT_EQ(mainColours(shownDark).front().colour.argb() & 0xffffffu, ground.argb() & 0xffffffu);
    EXPECT_GT(visibleShare(shownDark, lines, ground), 0.9);
    views.window.setPalette(light);
    QApplication::processEvents();
    EXPECT_EQ(picture(*views.diagram), design);
}

// In high contrast the traveller's rocket is the mapping's light body
// inside a black edge: the runs of its body's colour across the rocket,
// along a row or a column, meet a dark pixel at 3:1 on the body within 3
// pixels at either end (the edge, or the rim of the clock's face drawn over
// it), and nothing of the design's red is left; off, the design's body.
TEST(LabContrast, TheRocketIsEdgedInBlack)
{
    Views views("jumeaux");
    const QImage design = picture(*views.scene); // the clocks are placed as they are painted
    const LabSceneView::ShownClock* rocket = nullptr;
    for (const LabSceneView::ShownClock& clock : views.scene->shownClocks())
        if (clock.name == QStringLiteral("voyageur"))
            rocket = &clock;
    ASSERT_NE(rocket, nullptr);
    const double radius = rocket->face.width() / 2;
    // The rocket's reach around its clock, the clock's texts left out.
    const QRect around = QRectF(rocket->centre - QPointF(3.2 * radius, 1.6 * radius),
                                QSizeF(6.4 * radius, 3.2 * radius)).toAlignedRect();
    auto outside = [&](int x, int y) {
        return !around.contains(x, y) || rocket->readingBox.adjusted(-2, -2, 2, 2).contains(QPointF(x, y))
            || rocket->nameBox.adjusted(-2, -2, 2, 2).contains(x, y);
    };
    const QColor designBody = design.pixelColor(int(std::lround(rocket->centre.x() - 1.5 * radius)),
                                                int(std::lround(rocket->centre.y())));
    const QColor other = design.pixelColor(int(std::lround(rocket->centre.x() + 1.5 * radius)),
                                           int(std::lround(rocket->centre.y())));
    // Whichever way it points, one side of the face is its body.
    EXPECT_TRUE(designBody.rgb() == LabSceneView::RocketColor.rgb() || other.rgb() == LabSceneView::RocketColor.rgb());
    HighContrastScope on;
    const QImage scene = picture(*views.scene);
    const QRgb body = colour(HighContrast::Pink).rgb(), black = colour(HighContrast::Black).rgb();
    int bodyPixels = 0, runs = 0, edged = 0;
    // The edge's core, or its smoothed pixels where it runs aslant: dark,
    // and at 3:1 at least against the body.
    auto blackNear = [&](int x, int y) {
        if (!scene.rect().contains(x, y))
            return false;
        const Color c = colourOf(scene.pixel(x, y));
        return scene.pixel(x, y) == black
            || (HighContrast::contrast(c, HighContrast::Pink) >= 3.0
                && HighContrast::luminance(c) < HighContrast::luminance(HighContrast::Pink));
    };
    // The clock's face, over the rocket, has its own red hand.
    const QRectF face = rocket->face.adjusted(-2, -2, 2, 2);
    for (int y = around.top(); y <= around.bottom(); ++y)
        for (int x = around.left(); x <= around.right(); ++x) {
            if (!scene.rect().contains(x, y))
                continue;
            const QColor p = scene.pixelColor(x, y);
            if (face.contains(QPointF(x, y)))
                continue;
            EXPECT_GT(std::abs(p.red() - LabSceneView::RocketColor.red()) + std::abs(p.green() - LabSceneView::RocketColor.green())
                          + std::abs(p.blue() - LabSceneView::RocketColor.blue()), 40)
                << "the design's red at " << x << "," << y;
            bodyPixels += p.rgb() == body;
        }
    EXPECT_GT(bodyPixels, int(radius * radius)) << "a body of the mapping's colour";
    // Runs along rows (dx, dy = 1, 0) and along columns (0, 1).
    for (const QPoint step : {QPoint(1, 0), QPoint(0, 1)}) {
        const QPoint across(step.y(), step.x());
        for (int line = 0; line < (step.x() ? around.height() : around.width()); ++line) {
            QPoint at = around.topLeft() + across * line;
            while (around.contains(at)) {
                if (!scene.rect().contains(at) || scene.pixel(at) != body) {
                    at += step;
                    continue;
                }
                QPoint end = at;
                while (around.contains(end + step) && scene.rect().contains(end + step) && scene.pixel(end + step) == body)
                    end += step;
                if (!outside(at.x() - step.x() * 3, at.y() - step.y() * 3)
                    && !outside(end.x() + step.x() * 3, end.y() + step.y() * 3)) {
                    ++runs;
                    bool before = false, after = false;
                    for (int d = 1; d <= 3; ++d) {
                        before = before || blackNear(at.x() - step.x() * d, at.y() - step.y() * d);
                        after = after || blackNear(end.x() + step.x() * d, end.y() + step.y() * d);
                    }
                    edged += before && after;
                }
                at = end + step;
            }
        }
    }
    // A row along the body's top or bottom, nearly tangent to the edge,
    // fades into it over more than 3 pixels: a few such runs are let pass.
    EXPECT_GT(runs, 10);
    EXPECT_GE(edged, runs * 0.95) << edged << " of " << runs;
    // The black edge against the scene's ground, its most common colour.
    EXPECT_GE(HighContrast::contrast(HighContrast::Black, mainColours(scene).front().colour), 3.0);
}

// The twins' star in "Contraste élevé" (a colour of the mapping) and on a
// dark desktop: at 3:1 at least on the ground, its name at 4.5:1, in both.
TEST(LabContrast, TheStarStandsOutInEveryContrast)
{
    Views views("jumeaux");
    auto check = [&](const char* which, bool mapped) {
        SCOPED_TRACE(which);
        const QImage scene = picture(*views.scene);
        ASSERT_EQ(views.scene->shownStars().size(), 1u);
        const LabSceneView::ShownStar& star = views.scene->shownStars()[0];
        // The ground left of it, where nothing else is drawn on its row.
        const QColor ground = scene.pixelColor(int(star.shape.left()) - 6, int(star.centre.y()));
        const QColor middle = scene.pixelColor(star.centre.toPoint());
        if (mapped) {
            EXPECT_EQ(middle.rgb(), HighContrast::ground(LabSceneView::StarColor).rgb());
        }
        const Color under = colourOf(ground.rgb());
        double edge = 0, text = 0;
        for (int y = int(star.shape.top()) - 1; y < int(star.centre.y()); ++y)
            edge = std::max(edge, HighContrast::contrast(colourOf(scene.pixel(int(star.centre.x()), y)), under));
        for (int y = int(star.nameBox.top()); y < int(star.nameBox.bottom()); ++y)
            for (int x = int(star.nameBox.left()); x < int(star.nameBox.right()); ++x)
                text = std::max(text, HighContrast::contrast(colourOf(scene.pixel(x, y)), under));
        EXPECT_GE(edge, 3.0);
        EXPECT_GE(text, 4.5);
    };
    {
        HighContrastScope on;
        check("high contrast", true);
    }
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(40, 40, 44));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(30, 30, 32));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    views.window.setPalette(dark);
    QApplication::processEvents();
    ASSERT_TRUE(HighContrast::darkDesktop(views.scene));
    check("dark desktop", false);
}
