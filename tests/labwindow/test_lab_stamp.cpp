// A stamp copied where it goes must give the pixels its drawing gives at
// the nearest quarter pixel below, whichever offsets are asked for first
// and whatever became of what the drawing was made from.
#include "labwindow/LabStamp.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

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
