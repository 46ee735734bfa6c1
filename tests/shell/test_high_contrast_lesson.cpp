// A lesson played with "Contraste élevé": its picture (both surfaces) holds
// only the few colours, every line and text at 3:1 at least against what it
// is drawn on, and the readings and the comment are written at 4.5:1 at
// least; turned off in the middle of the lesson, the design comes back.
#include "HighContrastScope.h"
#include "TopicProbe.h"

#include "shell/ClassroomMenus.h"
#include "shell/MainForm.h"

#include <QAction>
#include <QMainWindow>
#include <QApplication>
#include <QLabel>
#include <gtest/gtest.h>

#include <string>

namespace {

bool isGround(Color c)
{
    return contrastGrounds().count(c.argb() & 0xffffffu) > 0;
}

// The picture holds only the mapping's colours, and what is not a ground
// stands at 3:1 at least against the ground beside it.
void expectHighContrast(const DrawingSurface& surface, const char* which)
{
    const QImage image = surface.image();
    for (const auto& [colour, count] : coloursOf(image)) {
        EXPECT_TRUE(contrastGrounds().count(colour) || contrastPens().count(colour))
            << which << ": " << std::hex << colour << " on " << std::dec << count << " pixels";
    }
    EXPECT_GE(lowestEdgeContrast(image, [](Color c) { return !isGround(c); }), 3.0) << which;
}

// The writing of a label against its ground, from its pixels: the lowest
// contrast of the pixels far from the ground (the strokes' cores).
double textContrast(Label& label)
{
    const QImage image = label.widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const Color ground = colourOf(label.widget()->palette().color(QPalette::Window).rgb());
    double strongest = 1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            strongest = std::max(strongest, HighContrast::contrast(colourOf(image.pixel(x, y)), ground));
    return strongest;
}

} // namespace

TEST(HighContrastLesson, TimeDilationIsDrawnInTheFewColours)
{
    MainForm main;
    main.classroom->highContrastAction()->setChecked(true);
    const HighContrastScope offAfterwards; // whatever the test leaves
    ASSERT_TRUE(HighContrast::on());
    int checked = 0;
    TopicProbe probe;
    probe.at(700, [&] {
        expectHighContrast(main.MainPicture.surface(), "picture");
        expectHighContrast(main.pictLabels.surface(), "strip");
        for (int i = 0; i < 3; ++i) {
            Label& reading = main.lblTimer(i);
            if (reading.widget()->isHidden() || reading.Caption().isEmpty())
                continue;
            EXPECT_GE(textContrast(reading), 4.5) << "reading " << i << " " << reading.Caption().toStdString();
            ++checked;
        }
        if (!main.lblComments.Caption().isEmpty()) {
            EXPECT_GE(textContrast(main.lblComments), 4.5);
        }
        main.classroom->highContrastAction()->setChecked(false);
    });
    // The next frame, off: drawn as designed (none of the few colours but
    // black and white needed to draw a sky's shades).
    probe.at(701, [&] {
        EXPECT_FALSE(HighContrast::on());
        const auto colours = coloursOf(main.MainPicture.surface().image());
        int outside = 0;
        for (const auto& seen : colours)
            outside += contrastGrounds().count(seen.first) || contrastPens().count(seen.first) ? 0 : 1;
        EXPECT_GT(outside, 3) << "the design's shades are back";
    });
    main.Menu2.Click(2);
    EXPECT_GT(probe.frames(), 701);
    EXPECT_GT(checked, 0);
}

// On a dark desktop the comment box turns dark with light writing, at 4.5:1
// at least as drawn; the stage's own labels keep the design's colours.
TEST(HighContrastLesson, TheCommentFollowsADarkDesktop)
{
    MainForm main;
    QWidget* window = main.form.window();
    window->show();
    main.lblComments.SetCaption(QStringLiteral("Le train passe devant le quai."));
    const Color readingGround = colourOf(main.lblTimer(0).widget()->palette().color(QPalette::Window).rgb());
    const QPalette light = window->palette();
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(40, 40, 44));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    window->setPalette(dark);
    QApplication::processEvents();
    const Color ground = colourOf(main.lblComments.widget()->palette().color(QPalette::Window).rgb());
    EXPECT_LT(HighContrast::luminance(ground), 0.05);
    EXPECT_GE(textContrast(main.lblComments), 4.5);
    EXPECT_EQ(colourOf(main.lblTimer(0).widget()->palette().color(QPalette::Window).rgb()), readingGround);
    window->setPalette(light);
    QApplication::processEvents();
    EXPECT_EQ(main.lblComments.widget()->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(main.lblComments.widget()->palette().color(QPalette::WindowText), QColor(Qt::black));
}
