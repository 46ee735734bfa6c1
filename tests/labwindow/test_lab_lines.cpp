// The diagram's lines laid straight onto its image look as a painter's
// stroke of the same pen: pixel for pixel within a small share of a shade,
// the same ink in all, at any angle, offset, width and device pixel ratio,
// and nothing outside the clip.
#include "labwindow/LabLines.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

QImage blank(QSize size, double ratio)
{
    QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    return image;
}

// The ink of an image: how much darker than white, over all its pixels.
double ink(const QImage& image)
{
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            sum += 3 * 255 - qRed(p) - qGreen(p) - qBlue(p);
        }
    return sum;
}

} // namespace

TEST(LabLines, LookAsAPaintersStroke)
{
    const QRectF clip(10.3, 8.6, 280, 190);
    const QColor colour(0x28, 0x46, 0x8c);
    const std::vector<QLineF> lines{
        {40.5, 10, 40.5, 190},       // a column, on pixel centres
        {61.3, 5, 61.3, 195},        // a column between them
        {20, 100.5, 280, 100.5},     // a row
        {20, 20, 180, 180},          // 45 degrees
        {200.2, 15.7, 260.9, 190.1}, // steep
        {15, 150.4, 290, 120.8},     // shallow
        {0, 0, 300, 60},             // out of the clip on both ends
    };
    for (const double ratio : {1.0, 1.5, 2.0})
        for (const double width : {1.5, 3.0, 4.5}) {
            SCOPED_TRACE(testing::Message() << "ratio " << ratio << ", width " << width);
            QImage painted = blank(QSize(300, 200), ratio), laid = blank(QSize(300, 200), ratio);
            {
                QPainter p(&painted);
                p.setRenderHint(QPainter::Antialiasing);
                p.setClipRect(clip);
                p.setPen(QPen(colour, width));
                p.drawLines(lines.data(), int(lines.size()));
            }
            lablines::draw(laid, lines, width, colour, clip);
            int worst = 0;
            for (int y = 0; y < laid.height(); ++y)
                for (int x = 0; x < laid.width(); ++x) {
                    const QRgb a = painted.pixel(x, y), b = laid.pixel(x, y);
                    const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                      std::abs(qBlue(a) - qBlue(b))});
                    worst = std::max(worst, d);
                    // Nothing outside the clip.
                    if (!QRectF(clip.topLeft() * ratio, clip.size() * ratio).contains(QPointF(x + 0.5, y + 0.5))) {
                        EXPECT_EQ(b, qRgb(255, 255, 255)) << x << "," << y;
                    }
                }
            EXPECT_LE(worst, 64);
            EXPECT_NEAR(ink(laid) / ink(painted), 1.0, 0.03);
        }
}

// Only an RGB32 image is drawn on; a line of no length, or not finite,
// draws nothing; one from far outside is drawn where it crosses.
TEST(LabLines, LeavesOtherImagesAndEmptyLinesAlone)
{
    QImage argb(50, 50, QImage::Format_ARGB32_Premultiplied);
    argb.fill(Qt::white);
    const QImage before = argb;
    lablines::draw(argb, {{0, 0, 50, 50}}, 2, Qt::black, QRectF(0, 0, 50, 50));
    EXPECT_EQ(argb, before);
    QImage rgb = blank(QSize(50, 50), 1);
    const QImage white = rgb;
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    lablines::draw(rgb, {{20, 20, 20, 20}, {0, 0, inf, 10}, {nan, 0, 10, 10}}, 2, Qt::black, QRectF(0, 0, 50, 50));
    EXPECT_EQ(rgb, white);
    lablines::draw(rgb, {{-1e12, 25.5, 1e12, 25.5}, {30.5, -1e15, 30.5, 1e15}}, 1, Qt::black, QRectF(0, 0, 50, 50));
    EXPECT_EQ(rgb.pixel(10, 25), qRgb(0, 0, 0));
    EXPECT_EQ(rgb.pixel(30, 40), qRgb(0, 0, 0));
    EXPECT_EQ(rgb.pixel(10, 10), qRgb(255, 255, 255));
}
