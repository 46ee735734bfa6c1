// The scene's texts laid out once: written from the cache they must land on
// the pixels QPainter::drawText gives them, measure what the font measures,
// be cut where the font cuts them, and follow a change of font.
#include "labwindow/LabTextCache.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

QImage blank()
{
    QImage image(220, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

} // namespace

TEST(LabTextCache, WritesWhatDrawTextWritesWhereItWritesIt)
{
    LabTextCache cache;
    QFont font;
    font.setPixelSize(13);
    const QFontMetricsF metrics(font);
    // Baselines at whole, quarter and odd fractions of a pixel.
    const QPointF baselines[] = {{10, 20}, {10.25, 20}, {31.6, 22.5}, {4.1, 17.3}};
    for (const QString& text : {QStringLiteral("12,34"), QStringLiteral("-0,07 s"), QStringLiteral("horloge 3")}) {
        for (const QPointF at : baselines) {
            SCOPED_TRACE(testing::Message() << text.toStdString() << " at " << at.x() << ", " << at.y());
            QImage expected = blank(), written = blank();
            {
                QPainter painter(&expected);
                painter.setFont(font);
                painter.drawText(at, text);
            }
            {
                QPainter painter(&written);
                painter.setFont(font);
                cache.draw(painter, at, cache.text(text, painter.font()));
            }
            EXPECT_EQ(written, expected);
            EXPECT_NE(written, blank());
            EXPECT_DOUBLE_EQ(cache.text(text, font).size().width(), metrics.horizontalAdvance(text));
        }
    }
}

TEST(LabTextCache, ElidesAsTheFontDoesAndFollowsAChangeOfFont)
{
    LabTextCache cache;
    QFont small, large;
    small.setPixelSize(11);
    large.setPixelSize(22);
    const QString name = QStringLiteral("horloge au bout du quai numéro 12");
    EXPECT_EQ(cache.elided(name, small, 60).text(), QFontMetricsF(small).elidedText(name, Qt::ElideRight, 60));
    EXPECT_EQ(cache.elided(name, small, 1000).text(), name);

    const double smallWidth = cache.text(name, small).size().width();
    const double largeWidth = cache.text(name, large).size().width();
    EXPECT_DOUBLE_EQ(largeWidth, QFontMetricsF(large).horizontalAdvance(name));
    EXPECT_GT(largeWidth, 1.5 * smallWidth);
    EXPECT_EQ(cache.elided(name, large, 60).text(), QFontMetricsF(large).elidedText(name, Qt::ElideRight, 60));
}

// Readings come and go as the time moves: the cache stays bounded.
TEST(LabTextCache, KeepsAtMostItsBound)
{
    LabTextCache cache;
    QFont font;
    for (int i = 0; i < 3 * LabTextCache::MostKept; ++i)
        cache.text(QString::number(i * 0.01, 'f', 2), font);
    EXPECT_LE(cache.kept(), LabTextCache::MostKept);
    EXPECT_GT(cache.kept(), 0);
}
