// A stamp copied where it goes must give the pixels its drawing gives at
// the nearest quarter pixel below, whichever offsets are asked for first
// and whatever became of what the drawing was made from.
#include "labwindow/LabStamp.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <tuple>
#include <algorithm>

namespace {

QImage transparent()
{
    QImage image(80, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void dot(QPainter& painter, QPointF centre, double radius)
{
    painter.setPen(QPen(Qt::darkBlue, 1.5));
    painter.setBrush(QColor(250, 200, 0, 160));
    painter.drawEllipse(centre, radius, radius);
}

} // namespace

TEST(LabStamp, CopiesGiveTheDrawingAtTheQuarterPixel)
{
    constexpr double Half = 9, Radius = 7;
    std::function<void(QPainter&, QPointF)> drawing;
    {
        const double radius = Radius; // gone before the stamp draws
        drawing = [radius](QPainter& painter, QPointF centre) { dot(painter, centre, radius); };
    }
    const LabStamp stamp(Half, 1.0, drawing);
    // Offsets in an order of their own; the last ones come back.
    const QPointF centres[] = {{30.6, 25.1}, {20, 20}, {41.3, 33.9}, {30.99, 25.26}, {20, 20}, {30.6, 25.1}};
    for (const QPointF centre : centres) {
        SCOPED_TRACE(testing::Message() << centre.x() << ", " << centre.y());
        QImage copied = transparent(), drawn = transparent();
        {
            QPainter painter(&copied);
            stamp.draw(painter, centre);
        }
        {
            QPainter painter(&drawn);
            painter.setRenderHint(QPainter::Antialiasing);
            const QPointF snapped(std::floor((centre.x() - Half) * 4) / 4 + Half,
                                  std::floor((centre.y() - Half) * 4) / 4 + Half);
            dot(painter, snapped, Radius);
        }
        EXPECT_EQ(copied, drawn);
        EXPECT_NE(copied, transparent());
    }
    EXPECT_EQ(stamp.images().size(), 16u);
    for (const QImage& image : stamp.images())
        EXPECT_EQ(image.size(), QSize(stamp.side(), stamp.side()));
}

// Many copies along a row, overlapping, some on the same pixels, laid into
// one layer give what copying each in turn gives, to a shade; a copy on the
// same pixels as another is drawn once.
TEST(LabStamp, CopiesAlongARowLaidTogetherAsOneByOne)
{
    for (const double ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        const LabStamp stamp(6, ratio, [](QPainter& p, QPointF centre) { dot(p, centre, 5); });
        std::vector<LabStamp::Placement> placements;
        for (int i = 0; i < 30; ++i)
            placements.push_back(stamp.place(QPointF(8 + i * 4.3, 30 + (i % 3) * 0.6)));
        placements.push_back(placements[5]); // the same again
        auto ground = [ratio] {
            QImage image(QSize(160, 60) * ratio, QImage::Format_RGB32);
            image.setDevicePixelRatio(ratio);
            image.fill(QColor(230, 240, 250));
            return image;
        };
        QImage together = ground(), oneByOne = ground();
        {
            QPainter p(&together);
            stamp.drawOnce(p, placements);
        }
        {
            // Once each, in the order drawOnce takes them: by row, then column.
            std::vector<LabStamp::Placement> sorted = placements;
            std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
                return std::make_tuple(a.corner.y(), a.corner.x(), a.image) <
                       std::make_tuple(b.corner.y(), b.corner.x(), b.image);
            });
            sorted.erase(std::unique(sorted.begin(), sorted.end(),
                                     [](const auto& a, const auto& b) { return a.corner == b.corner && a.image == b.image; }),
                         sorted.end());
            QPainter p(&oneByOne);
            for (const auto& placed : sorted)
                p.drawImage(placed.corner / ratio, *placed.image);
        }
        int worst = 0, changed = 0;
        for (int y = 0; y < together.height(); ++y)
            for (int x = 0; x < together.width(); ++x) {
                const QRgb a = together.pixel(x, y), b = oneByOne.pixel(x, y);
                worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                  std::abs(qBlue(a) - qBlue(b))});
                changed += a != qRgb(230, 240, 250);
            }
        EXPECT_LE(worst, 2);
        EXPECT_GT(changed, 500);
    }
}
