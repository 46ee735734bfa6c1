// Developer tool: draws one scene on a picture the size of the main window's
// and saves it, with the label strip below it, as a PNG.
//
//   scene_png [--zoom=Z] sky OUT.png
//   scene_png [--zoom=Z] clocks OUT.png
//   scene_png [--zoom=Z] train ALPHA X0 OUT.png
//   scene_png [--zoom=Z] interior XPOS VREL OUT.png      (VREL 0 or 1)
//   scene_png [--zoom=Z] rockets OUT.png
//
// --zoom=Z renders at Z times the design size; --crop=LEFT,TOP,WIDTH,HEIGHT
// (design pixels of the picture, before the zoom) keeps only that part.

#include "platform/DrawingSurface.h"
#include "platform/Numbers.h"
#include "scene/Clocks.h"
#include "scene/Rockets.h"
#include "scene/Sky.h"
#include "scene/TGV.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdio>

namespace {

// Turns a scene name and its numbers into one saved image. The command line is read first, options
// before the scene name, then the chosen branch draws on a picture surface and, for some scenes,
// on a separate strip surface. Both surfaces take the zoom only after the drawing is done, so the
// scene code works purely in design pixels. Their images are then stacked into one sheet, cropped
// if asked, and written out. The exit code is 0 on success, 1 if the file can't be written and 2
// for a bad command line.
constexpr int PictureWidth = 777, PictureHeight = 380, StripHeight = 33;
const Color StartBack(255, 255, 200);

int usage()
{
    std::fprintf(stderr,
                 "usage: scene_png [--zoom=Z] [--crop=L,T,W,H] sky OUT.png\n"
                 "       scene_png [--zoom=Z] clocks OUT.png\n"
                 "       scene_png [--zoom=Z] train ALPHA X0 OUT.png\n"
                 "       scene_png [--zoom=Z] interior XPOS VREL OUT.png\n"
                 "       scene_png [--zoom=Z] rockets OUT.png\n");
    // Returned rather than passed to exit(), so main can write "return usage()" at each check.
    return 2;
}

bool toNumber(const QString& text, double& value)
{
    bool ok = false;
    value = text.toDouble(&ok);
    return ok;
}

// A few clocks and figures at the places the topics use.
void drawClocks(DrawingSurface& picture)
{
    const Clocks clocks;
    clocks.Clock(picture, 60, 20, num::degreesToRadians(90), num::FlagFalse);
    clocks.Clock(picture, 200, 20, num::degreesToRadians(0), num::FlagTrue);
    clocks.Clock(picture, 340, 20, num::degreesToRadians(-90), num::FlagFalse);
    clocks.Clock(picture, 480, 135, num::degreesToRadians(-30), num::FlagTrue);
    clocks.Clock(picture, 620, 180, num::degreesToRadians(135), num::FlagFalse);
    // The observers reuse the coordinates of the second and third clocks, so move each pair
    // together.
    clocks.Observer(picture, 200, 20);
    clocks.Observer(picture, 340, 20);
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before QGuiApplication is constructed, which is when Qt picks its platform plugin.
    // It replaces a value already set in the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QStringList args = app.arguments().mid(1);
    double zoom = 1;
    QRect crop;
    // Only a double dash marks an option, so a negative ALPHA such as -30 stays an argument. The
    // loop ends at the first other word; options after the scene name are not recognised.
    while (!args.isEmpty() && args.first().startsWith(QLatin1String("--"))) {
        const QString option = args.takeFirst();
        if (option.startsWith(QLatin1String("--zoom="))) {
            // Both option prefixes are seven characters long, hence mid(7) here and for the crop.
            if (!toNumber(option.mid(7), zoom) || zoom <= 0)
                return usage();
        } else if (option.startsWith(QLatin1String("--crop="))) {
            const QStringList parts = option.mid(7).split(QLatin1Char(','));
            double v[4] = {0, 0, 0, 0};
            if (parts.size() != 4)
                return usage();
            for (int i = 0; i < 4; ++i) {
                if (!toNumber(parts[i], v[i]))
                    return usage();
            }
            crop = QRect(int(v[0]), int(v[1]), int(v[2]), int(v[3]));
        } else {
            return usage();
        }
    }
    // Guards the first() and last() calls below. Each scene then checks its exact argument count,
    // and a mismatch falls through to the usage text.
    if (args.size() < 2)
        return usage();

    DrawingSurface picture(PictureWidth, PictureHeight);
    picture.SetScale(0, PictureHeight, PictureWidth, 0);
    picture.SetBackColor(StartBack);
    DrawingSurface strip(PictureWidth, StripHeight);
    strip.SetScale(0, StripHeight, PictureWidth, 0);
    strip.SetBackColor(StartBack);

    const QString scene = args.first();
    const QString out = args.last();
    if (scene == QLatin1String("sky") && args.size() == 2) {
        Sky().MySky(picture, strip);
    } else if (scene == QLatin1String("clocks") && args.size() == 2) {
        Sky().MySky(picture, strip);
        drawClocks(picture);
    } else if (scene == QLatin1String("train") && args.size() == 4) {
        double alpha = 0, x0 = 0;
        if (!toNumber(args[1], alpha) || !toNumber(args[2], x0))
            return usage();
        Sky().MySky(picture, strip);
        TGV train;
        train.angle(num::toSingle(alpha));
        train.radius(num::toSingle(picture.ScaleWidth() / 40.0));
        train.Train(picture, num::toSingle(x0), 140);
        const Clocks clocks;
        clocks.Clock(picture, 100, 20, num::degreesToRadians(45), num::FlagFalse);
        clocks.Clock(picture, 600, 20, num::degreesToRadians(90), num::FlagTrue);
        // Placed four wagon lengths from X0 and rounded down: with X0 10.5 and a length of 50,
        // 210.5 becomes 210.
        clocks.Clock(picture, num::floorToInt16(x0 + 4.0 * train.WagonLength()), 180, num::degreesToRadians(0),
                     num::FlagFalse);
    } else if (scene == QLatin1String("interior") && args.size() == 4) {
        double xPos = 0, vrel = 0;
        if (!toNumber(args[1], xPos) || !toNumber(args[2], vrel))
            return usage();
        // Any nonzero VREL counts as true, 0.5 included.
        TGV().WagonReference(picture, strip, num::toInt16(xPos), vrel != 0 ? num::FlagTrue : num::FlagFalse);
        const Clocks clocks;
        clocks.Clock(picture, 150, 20, num::degreesToRadians(60), num::FlagFalse);
        clocks.Clock(picture, 450, 20, num::degreesToRadians(-120), num::FlagTrue);
        clocks.Observer(picture, 450, 20);
    } else if (scene == QLatin1String("rockets") && args.size() == 2) {
        // No sky is drawn in this scene, so the picture is cleared explicitly; the strip gets no
        // drawing.
        picture.Clear();
        const Rockets rockets;
        rockets.Rocket(picture, 380.4f, 190, true);
        rockets.Rocket(picture, 150, 190, true);
        rockets.Rocket(picture, 620, 190, false);
    } else {
        return usage();
    }

    picture.setZoom(zoom);
    strip.setZoom(zoom);
    const QImage& top = picture.image();
    const QImage& bottom = strip.image();
    // The sheet starts with uninitialised pixels. It is sized from the zoomed images, whose two
    // drawings below cover it.
    QImage sheet(top.width(), top.height() + bottom.height(), QImage::Format_RGB32);
    {
        // The inner block destroys the painter, ending its work on the sheet before that is copied
        // or saved.
        QPainter painter(&sheet);
        painter.drawImage(0, 0, top);
        painter.drawImage(0, top.height(), bottom);
    }
    // A crop with zero or negative width or height is not valid, so the whole sheet is kept, as
    // when no crop is given.
    if (crop.isValid()) {
        // Scaled to match the zoomed sheet, dropping fractions: 10,20,100,50 at zoom 1.5 gives
        // 15,30,150,75.
        const QRect zoomed(int(crop.x() * zoom), int(crop.y() * zoom), int(crop.width() * zoom),
                           int(crop.height() * zoom));
        sheet = sheet.copy(zoomed);
    }
    // With no format given, Qt chooses it from the file name's suffix, so OUT needs to end in .png
    // to get a PNG.
    if (!sheet.save(out)) {
        std::fprintf(stderr, "scene_png: cannot write %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}
