// The window icon and desktop entry name main() sets up through
// Application::setUp(): the icon must come out of the resources compiled into
// the program, at every size the desktop entry installs, and show the design
// (not an empty or placeholder image).
#include "desktop/Application.h"

#include <QApplication>
#include <QColor>
#include <QIcon>
#include <QImage>
#include <QWidget>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

const int IconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// Colour of the icon at a point given on the 256-pixel design grid.
QColor colourAt(const QImage& image, int x256, int y256)
{
    const int size = image.width();
    return image.pixelColor(x256 * size / 256, y256 * size / 256);
}

bool near(const QColor& actual, const QColor& expected, int tolerance = 40)
{
    return std::abs(actual.red() - expected.red()) <= tolerance
        && std::abs(actual.green() - expected.green()) <= tolerance
        && std::abs(actual.blue() - expected.blue()) <= tolerance
        && std::abs(actual.alpha() - expected.alpha()) <= tolerance;
}

} // namespace

TEST(ApplicationSetUp, SetsTheWindowIconAndTheDesktopFileName)
{
    Application::setUp();

    const QIcon icon = QApplication::windowIcon();
    ASSERT_FALSE(icon.isNull());
    // isNull() alone does not show that the files were found: a QIcon made
    // from missing files is not null, but it draws nothing.
    EXPECT_FALSE(icon.pixmap(48, 48).isNull());
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("org.example.kestravo"));

    // A window opened afterwards shows that icon.
    QWidget window;
    EXPECT_FALSE(window.windowIcon().isNull());
    EXPECT_EQ(window.windowIcon().cacheKey(), icon.cacheKey());

    // Calling it again (a second set-up) leaves a usable icon.
    Application::setUp();
    EXPECT_FALSE(QApplication::windowIcon().pixmap(48, 48).isNull());
}

TEST(ApplicationSetUp, EveryIconSizeIsEmbeddedAndShowsTheDesign)
{
    Application::setUp();
    const QIcon icon = QApplication::windowIcon();
    const QList<QSize> available = icon.availableSizes();

    for (int size : IconSizes) {
        SCOPED_TRACE(size);
        EXPECT_TRUE(available.contains(QSize(size, size)));

        // Read the embedded file itself, so a size that fails to decode is
        // not hidden by the icon scaling a neighbouring size.
        const QImage image(QStringLiteral(":/icons/kestravo-%1.png").arg(size));
        ASSERT_FALSE(image.isNull());
        ASSERT_EQ(image.size(), QSize(size, size));
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);

        EXPECT_EQ(colourAt(argb, 0, 0).alpha(), 0) << "rounded corner is transparent";
        EXPECT_TRUE(near(colourAt(argb, 68, 132), QColor(255, 255, 255))) << "clock face";
        EXPECT_TRUE(near(colourAt(argb, 196, 184), QColor(0xe0, 0x45, 0x7b))) << "train skirt";
        EXPECT_TRUE(near(colourAt(argb, 200, 100), QColor(0x1d, 0x35, 0x57))) << "night sky";
    }
}
