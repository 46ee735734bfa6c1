// The lessons' spacetime diagram in "Contraste élevé" and on a dark
// desktop, measured on its pixels as the laboratory's; the picture saved
// (render) keeps the design's colours whatever the screen shows.
#include "HighContrastScope.h"

#include "diagram/SpacetimeDiagramView.h"
#include "diagram/SpacetimePicture.h"
#include "spacetime/DiagramPalette.h"
#include "spacetime/LessonModels.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <cmath>

using namespace spacetime;

namespace {

QImage picture(QWidget& view)
{
    return view.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage saved(const SpacetimeDiagramView& view)
{
    QImage image(view.size(), QImage::Format_RGB32);
    QPainter p(&image);
    view.render(p, QRectF(QPointF(0, 0), QSizeF(view.size())));
    p.end();
    return image;
}

} // namespace

TEST(SpacetimeContrast, HighContrastAndDarkDesktop)
{
    const LessonModel model = lessonModel(LessonId::TrainReference, spacetimePicture(777));
    QWidget window;
    window.resize(600, 480);
    SpacetimeDiagramView* view = new SpacetimeDiagramView(&window);
    view->setGeometry(0, 0, 600, 480);
    window.show();
    QApplication::processEvents();
    view->setLesson(&model, std::lround(model.mapping.referenceFrame));
    const QImage design = picture(*view), designSaved = saved(*view);
    {
        HighContrastScope on;
        expectReadable(picture(*view), true, "high contrast");
        EXPECT_EQ(saved(*view), designSaved);
    }
    EXPECT_EQ(picture(*view), design);

    QPalette dark;
    dark.setColor(QPalette::Window, QColor(40, 40, 44));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    const QPalette light = window.palette();
    window.setPalette(dark);
    QApplication::processEvents();
    const QImage shown = picture(*view);
    const std::vector<Seen> main = mainColours(shown);
    ASSERT_FALSE(main.empty());
    EXPECT_LT(HighContrast::luminance(main.front().colour), 0.05) << hex(main.front().colour);
    expectReadable(shown, false, "dark");
    EXPECT_EQ(saved(*view), designSaved);
    window.setPalette(light);
    QApplication::processEvents();
    EXPECT_EQ(picture(*view), design);
    view->setLesson(nullptr, 0);
}

// The grid of the frame shown, light grey as designed, turns a grey that
// stands at 3:1 on the white plot in high contrast (white would hide it);
// on a dark desktop, turned over, it still stands at 3:1 on the dark plot;
// the saved picture keeps the design's, and the palette given back the
// light design returns, pixel for pixel.
TEST(SpacetimeContrast, TheGridStaysVisibleInHighContrastAndOnADarkDesktop)
{
    const LessonModel model = lessonModel(LessonId::TrainReference, spacetimePicture(777));
    SpacetimeDiagramView view;
    view.resize(600, 480);
    view.setLesson(&model, model.mapping.lastFrame);
    std::vector<std::pair<bool, QPointF>> shown;
    for (const auto& t : view.ticks(QRectF(view.rect())))
        if (!t.other)
            shown.emplace_back(t.time, t.at);
    const auto lines = gridThrough(shown);
    ASSERT_GE(lines.size(), 4u);
    const QImage design = picture(view);
    const double designed = visibleShare(design, lines, HighContrast::White);
    EXPECT_LT(designed, 0.5) << "a faint grid as designed";
    {
        HighContrastScope on;
        EXPECT_GT(visibleShare(picture(view), lines, HighContrast::White), 0.9);
        EXPECT_DOUBLE_EQ(visibleShare(saved(view), lines, HighContrast::White), designed);
    }
    const QPalette light = view.palette();
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(40, 40, 44));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    view.setPalette(dark);
    const QImage shownDark = picture(view);
    const QColor plot = HighContrast::darkGround(Qt::white);
    const Color ground(plot.red(), plot.green(), plot.blue());
    EXPECT_EQ(mainColours(shownDark).front().colour.argb() & 0xffffffu, ground.argb() & 0xffffffu);
    EXPECT_GT(visibleShare(shownDark, lines, ground), 0.9);
    EXPECT_DOUBLE_EQ(visibleShare(saved(view), lines, HighContrast::White), designed);
    view.setPalette(light);
    EXPECT_EQ(picture(view), design);
    view.setLesson(nullptr, 0);
}
