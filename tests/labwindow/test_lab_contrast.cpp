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

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace laboratory;

namespace {

struct Seen {
    Color colour;
    int count;
};

// The colours covering at least one pixel in 500, most common first: the
// shapes' own colours, not the blends at their smoothed edges.
std::vector<Seen> mainColours(const QImage& image)
{
    std::vector<Seen> main;
    const int least = image.width() * image.height() / 500;
    for (const auto& [colour, count] : coloursOf(image))
        if (count >= least)
            main.push_back({Color::fromArgb(colour), count});
    std::sort(main.begin(), main.end(), [](const Seen& a, const Seen& b) { return a.count > b.count; });
    return main;
}

std::string hex(Color c)
{
    return QString::number(c.argb() & 0xffffffu, 16).rightJustified(6, QLatin1Char('0')).toStdString();
}

// True when `c` lies between `ground` and `ink` (each component within 3):
// a pixel at the smoothed edge of a shape of colour `ink`.
bool blendOf(Color c, Color ground, Color ink)
{
    const int d[3] = {ink.red - ground.red, ink.green - ground.green, ink.blue - ground.blue};
    const int v[3] = {c.red - ground.red, c.green - ground.green, c.blue - ground.blue};
    const int longest = std::max({std::abs(d[0]), std::abs(d[1]), std::abs(d[2])});
    if (longest == 0)
        return false;
    const int along = std::abs(d[0]) == longest ? 0 : (std::abs(d[1]) == longest ? 1 : 2);
    const double t = double(v[along]) / d[along];
    if (!(t > 0 && t < 1))
        return false;
    for (int i = 0; i < 3; ++i)
        if (std::abs(v[i] - t * d[i]) > 3)
            return false;
    return true;
}

// Every main colour stands at 3:1 at least against the picture's ground, is
// a ground itself (under 1.3:1), or is the smoothed edge of one that does;
// in high contrast each is one of the mapping's, or such an edge.
void expectReadable(const QImage& image, bool highContrast, const char* which)
{
    const std::vector<Seen> main = mainColours(image);
    ASSERT_GE(main.size(), 2u) << which;
    const Color ground = main.front().colour;
    auto strong = [&](Color c) { return HighContrast::contrast(c, ground) >= 3.0; };
    for (const Seen& s : main) {
        bool edge = false;
        for (const Seen& ink : main)
            edge = edge || (strong(ink.colour) && blendOf(s.colour, ground, ink.colour));
        const bool mapped = contrastGrounds().count(s.colour.argb() & 0xffffffu)
            || contrastPens().count(s.colour.argb() & 0xffffffu);
        const double ratio = HighContrast::contrast(s.colour, ground);
        if (highContrast) {
            EXPECT_TRUE(mapped || edge) << which << ": " << hex(s.colour) << " on " << s.count << " pixels";
        }
        EXPECT_TRUE(ratio < 1.3 || ratio >= 3.0 || edge)
            << which << ": " << hex(s.colour) << " at " << ratio << ":1 on " << hex(ground);
    }
}

QImage picture(QWidget& view)
{
    return view.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

struct Views {
    Experiment experiment{builtInScenario(QStringLiteral("train-einstein")), Physics::Einstein};
    QWidget window;
    LabSceneView* scene = new LabSceneView(&window);
    LabDiagramView* diagram = new LabDiagramView(&window);

    Views()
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

} // namespace

TEST(LabContrast, HighContrastSceneAndDiagram)
{
    Views views;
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

// A dark palette set on the window: the scene's ground and the diagram's
// plot turn dark, what is drawn on them light enough; the palette given
// back, the design returns.
TEST(LabContrast, DarkDesktop)
{
    Views views;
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
