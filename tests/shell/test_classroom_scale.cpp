// The lessons in front of a class: in presentation mode (and in full screen
// with "Grand affichage") the clocks' readings are written large enough for
// the back row, each beside its clock, none over another or over a clock
// face, the comment and the hands enlarged too; elsewhere the design shows.
// The sizes are measured on the pixels the labels and the picture show, on
// offscreen screens of a projector's sizes (each in a child process).
#include "ChildProcess.h"

#include "diagram/SpacetimeWindow.h"
#include "platform/Fonts.h"
#include "scene/Clocks.h"
#include "shell/ClassroomMenus.h"
#include "shell/ClassroomScale.h"
#include "shell/MainForm.h"
#include "shell/PresentationMode.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

std::string s(const QRect& r)
{
    return QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y()).toStdString();
}

// The height of the ink of a label's caption, in screen pixels: the rows
// holding a pixel far darker than the label's ground; 0 when the ink touches
// the label's top or bottom edge (a caption cut off).
int inkHeight(QLabel* label)
{
    const QImage image = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QColor ground = label->palette().color(QPalette::Window);
    int top = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (ground.lightness() - c.lightness() > 128) {
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
        }
    }
    if (top <= 0 || bottom >= image.height() - 1)
        return 0;
    return int(std::lround((bottom - top + 1) / label->devicePixelRatioF()));
}

QRect onStage(const MainForm& main, const QWidget* w)
{
    return QRect(w->mapTo(main.MainFrame.host(), QPoint(0, 0)), w->size());
}

// A clock face of the picture (design pixels from its top-left corner), on the stage.
QRect faceOnStage(MainForm& main, double x, double y)
{
    const DrawingSurface& picture = main.MainPicture.surface();
    const double r = picture.Height() / 300.0;
    const double z = main.MainFrame.zoom();
    const QPoint origin = main.MainPicture.host()->mapTo(main.MainFrame.host(), QPoint(0, 0));
    const double cx = picture.toPixelX(x), cy = picture.toPixelY(y);
    return QRectF(origin.x() + (cx - r) * z, origin.y() + (cy - r) * z, 2 * r * z, 2 * r * z).toAlignedRect();
}

// The dark pixels of a clock's hand inside its face, per pixel of the hand's
// length: the hand's width in screen pixels.
double handWidthOnScreen(MainForm& main, double x, double y)
{
    const DrawingSurface& picture = main.MainPicture.surface();
    const QImage& image = picture.image();
    const double zoom = picture.zoom(); // device pixels per design pixel
    const double r = picture.Height() / 300.0;
    const double cx = picture.toPixelX(x) * zoom, cy = picture.toPixelY(y) * zoom;
    const double reach = 0.7 * r * zoom; // inside the rim
    int dark = 0;
    for (int py = int(cy - reach); py <= int(cy + reach); ++py)
        for (int px = int(cx - reach); px <= int(cx + reach); ++px) {
            if (std::hypot(px - cx, py - cy) > reach || !image.rect().contains(px, py))
                continue;
            if (QColor(image.pixel(px, py)).lightness() < 60)
                ++dark;
        }
    return dark / reach / main.MainPicture.host()->devicePixelRatioF();
}

struct Reading {
    int label;
    double clockX, clockY; // the clock it names, in the picture's units
};

// Every reading at least `digits` high, whole, inside its surface, under its
// clock and near it; none over another (the labels `others` too) or over
// any of the clocks' faces.
void expectReadings(MainForm& main, int digits, const std::vector<Reading>& readings, const std::vector<int>& others)
{
    std::vector<QRect> faces, labels;
    for (const Reading& r : readings)
        faces.push_back(faceOnStage(main, r.clockX, r.clockY));
    for (const Reading& r : readings) {
        QLabel* label = main.lblTimer(r.label).widget();
        ASSERT_TRUE(label->isVisible()) << r.label;
        EXPECT_GE(inkHeight(label), digits) << "reading " << r.label << " \"" << label->text().toStdString() << "\"";
        EXPECT_TRUE(label->parentWidget()->rect().contains(label->geometry()))
            << "reading " << r.label << " " << s(label->geometry()) << " in " << s(label->parentWidget()->rect());
        const QRect at = onStage(main, label);
        const QRect face = faceOnStage(main, r.clockX, r.clockY);
        EXPECT_LE(std::abs(at.left() - face.center().x()), at.width()) << "reading " << r.label << " beside its clock";
        EXPECT_GE(at.top(), face.bottom()) << "reading " << r.label << " under its clock";
        for (const QRect& f : faces)
            EXPECT_FALSE(at.intersects(f)) << "reading " << r.label << " " << s(at) << " over the face " << s(f);
        labels.push_back(at);
    }
    for (int other : others)
        labels.push_back(onStage(main, main.lblTimer(other).widget()));
    for (std::size_t i = 0; i < labels.size(); ++i)
        for (std::size_t j = i + 1; j < labels.size(); ++j)
            EXPECT_FALSE(labels[i].intersects(labels[j])) << s(labels[i]) << " over " << s(labels[j]);
}

void writeScreen(const QString& path, int width, int height)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral(R"({"screens": [{"name": "projector", "x": 0, "y": 0, "width": %1, "height": %2,
        "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                   .arg(width)
                   .arg(height)
                   .toUtf8());
}

} // namespace

// The sizes asked of the lessons, from the screen's height.
TEST(ClassroomScale, TheSizesFollowTheScreen)
{
    EXPECT_EQ(ClassroomScale::readingDigitPixels(600), 24);
    EXPECT_EQ(ClassroomScale::readingDigitPixels(768), 24);
    EXPECT_EQ(ClassroomScale::readingDigitPixels(1080), 32);
    EXPECT_EQ(ClassroomScale::readingDigitPixels(2160), 64);
    const DesignFont clock{QStringLiteral("Arial"), 9.75, true};
    // Measured as a label draws them.
    auto drawn = [&clock](int size) {
        QLabel label(QStringLiteral("0123456789"));
        QFont font = Fonts::toQFont(clock);
        font.setPixelSize(size);
        label.setFont(font);
        label.setContentsMargins(0, 2, 0, 2);
        label.adjustSize();
        return inkHeight(&label);
    };
    for (int digits : {24, 32, 64}) {
        const int size = ClassroomScale::fontPixelsForDigits(clock, digits);
        EXPECT_GE(drawn(size), digits);
        EXPECT_LT(drawn(size - 1), digits) << "the least such size";
    }
    // Three screen pixels whatever the zoom, and never thinner than the design.
    for (double zoom : {0.86, 1.0, 1.17, 1.39, 1.5, 1.95, 3.83})
        EXPECT_GE(ClassroomScale::handWidthAt(zoom) * zoom, 3.0 - 1e-9) << zoom;
    EXPECT_EQ(ClassroomScale::handWidthAt(3.83), 1);
}

// Presentation on a projector's screen, with or without the diagram beside
// the stage: the time-dilation lesson played to its end, then measured.
TEST(ClassroomScaleChild, DISABLED_ReadingsInPresentation)
{
    if (!child::isChild("ReadingsInPresentation"))
        GTEST_SKIP() << "runs in a child process";
    const bool withDiagram = qEnvironmentVariable("KESTRAVO_CLASSROOM_DIAGRAM") == QLatin1String("1");
    MainForm main;
    main.Show();
    QMainWindow* window = main.form.window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const int screenHeight = window->screen()->geometry().height();
    QCursor::setPos(window->screen()->geometry().center()); // off the edges where the bars come back
    main.classroom->calibratedHandsAction()->setChecked(true); // hands at the readings' angles
    main.Menu2.Click(2); // time dilation, to its end: "A 5 s", "B 5 s", "3 s"
    const std::vector<QRect> designPlaces = {main.lblTimer(0).widget()->geometry(),
                                             main.lblTimer(1).widget()->geometry(),
                                             main.lblTimer(3).widget()->geometry()};
    const int designFont = main.lblTimer(0).widget()->font().pixelSize();

    if (withDiagram) {
        ASSERT_NE(SpacetimeWindow::open(window, main.MainPicture.surface().ScaleWidth()), nullptr);
        QApplication::processEvents();
    }
    main.presentation->setActive(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->isFullScreen() && window->width() == window->screen()->geometry().width(); }, 5000));
    QApplication::processEvents();
    main.Menu2.Click(2); // played again under the classroom scale
    QApplication::processEvents();

    const int digits = ClassroomScale::readingDigitPixels(screenHeight);
    std::printf("stage zoom %.3f, reading scale %.2f\n", main.MainFrame.zoom(), main.classroomScale->readingScale());
    const double w = main.MainPicture.surface().ScaleWidth();
    expectReadings(main, digits, {{0, 60, 20}, {1, w - 60, 20}, {3, w - 60, 180}}, {2});
    // The comment whole in its box, at 20 pixels at least, or as large as
    // the box holds it.
    QLabel* comment = main.lblComments.widget();
    const QRect box = comment->contentsRect();
    auto textHeight = [&](int pixels) {
        QFont font = comment->font();
        font.setPixelSize(pixels);
        return QFontMetrics(font).boundingRect(box, Qt::TextWordWrap | Qt::AlignLeft, comment->text()).height();
    };
    const int shown = comment->font().pixelSize();
    EXPECT_LE(textHeight(shown), box.height()) << comment->text().toStdString();
    if (shown < ClassroomScale::CommentPixels) {
        EXPECT_GT(textHeight(shown + 1), box.height()) << "smaller than it need be: " << shown << " pixels";
    }
    // The hands of A and B, 3 screen pixels wide at least.
    EXPECT_GE(handWidthOnScreen(main, 60, 20), 2.7);
    EXPECT_GE(handWidthOnScreen(main, w - 60, 20), 2.7);

    // "Interprétation", "Question", then "Réf. Train": the train's frame, to
    // its end, A before Bill and B before Bob.
    for (CommandButton* next : {&main.cmdTimeDelation, &main.cmdQuestion, &main.cmdRefTrain}) {
        ASSERT_TRUE(next->Visible());
        next->widget()->click();
    }
    ASSERT_EQ(main.lblTimer(4).Caption(), QStringLiteral("B 5 s"));
    {
        SCOPED_TRACE("train reference");
        expectReadings(main, digits, {{0, 90, 20}, {1, 690, 20}, {3, 90, 135}, {4, 690, 135}}, {2});
    }

    // Leaving gives the design back.
    main.presentation->setActive(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isFullScreen(); }, 5000));
    QApplication::processEvents();
    EXPECT_EQ(main.classroomScale->readingScale(), 1.0);
    EXPECT_EQ(main.classroomScale->handWidth(), 1);
    if (!withDiagram) {
        main.Menu2.Click(2);
        EXPECT_EQ(main.lblTimer(0).widget()->font().pixelSize(), designFont);
        EXPECT_EQ(main.lblTimer(0).widget()->geometry(), designPlaces[0]);
        EXPECT_EQ(main.lblTimer(1).widget()->geometry(), designPlaces[1]);
        EXPECT_EQ(main.lblTimer(3).widget()->geometry(), designPlaces[2]);
    }
}

TEST(ClassroomScale, ReadingsInPresentationOnAProjectorsScreen)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        int width, height;
        bool diagram;
    } screens[] = {{1366, 768, false}, {1366, 768, true}, {1920, 1080, false}, {1920, 1080, true}};
    for (const auto& screen : screens) {
        SCOPED_TRACE(QStringLiteral("%1x%2%3").arg(screen.width).arg(screen.height).arg(screen.diagram ? " with the diagram" : "").toStdString());
        const QString config = dir.filePath(QStringLiteral("screen-%1.json").arg(screen.width));
        writeScreen(config, screen.width, screen.height);
        const child::Result result =
            child::run("ClassroomScaleChild", "ReadingsInPresentation", 120000,
                       {QStringLiteral("QT_QPA_PLATFORM=offscreen:configfile=") + config,
                        QStringLiteral("KESTRAVO_CLASSROOM_DIAGRAM=%1").arg(screen.diagram ? 1 : 0)});
        EXPECT_TRUE(result.exitedCleanly()) << result.output.toStdString();
        EXPECT_TRUE(result.output.contains(QLatin1String("[  PASSED  ] 1 test"))) << result.output.toStdString();
    }
}

// Full screen shows the design's sizes, fitted, unless "Grand affichage" is
// on; the option's menu item follows "Mode présentation".
TEST(ClassroomScale, FullScreenTakesTheClassroomScaleWithTheOptionOnly)
{
    MainForm main;
    main.Show();
    QMainWindow* window = main.form.window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QAction* large = main.classroomScale->action();
    EXPECT_FALSE(large->isChecked()) << "off by default";
    const QList<QAction*> items = main.classroom->viewMenu()->actions();
    EXPECT_EQ(items.indexOf(large), items.indexOf(main.presentation->action()) + 1);

    main.Menu2.Click(0); // relative velocity, rails: "10 s" and "20 s"
    main.classroom->setFullScreen(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->isFullScreen(); }, 5000));
    QApplication::processEvents();
    QLabel* reading = main.lblTimer(1).widget();
    const int fitted = reading->font().pixelSize();
    const int fittedInk = inkHeight(reading);
    EXPECT_EQ(fitted, int(std::lround(13 * main.MainFrame.zoom()))) << "the design's font, fitted";
    EXPECT_EQ(main.classroomScale->handWidth(), 1);

    large->setChecked(true);
    QApplication::processEvents();
    // The test's 800x600 screen gives the strip less height than the
    // classroom's size wants: as large as it holds, none of it cut off.
    EXPECT_GE(inkHeight(reading), fittedInk * 3 / 2);
    EXPECT_GT(reading->font().pixelSize(), fitted);
    EXPECT_TRUE(reading->parentWidget()->rect().contains(reading->geometry()))
        << "\"20 s\" at the right end stays in the strip: " << s(reading->geometry());
    EXPECT_GT(main.classroomScale->handWidth(), 1);

    main.classroom->setFullScreen(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isFullScreen(); }, 5000));
    QApplication::processEvents();
    EXPECT_EQ(main.classroomScale->readingScale(), 1.0) << "a window shows the design";
    large->setChecked(false);
}
