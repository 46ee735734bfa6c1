// The scene's texts laid out once: written from the cache they must land on
// the pixels QPainter::drawText gives them, measure what the font measures,
// be cut where the font cuts them, and follow a change of font.
#include "labwindow/LabTextCache.h"

#include "TextPicture.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

TEST(LabTextCache, WritesWhatDrawTextWritesWhereItWritesIt)
{
    LabTextCache cache;
    QFont font;
    font.setPixelSize(13);
    const QFontMetricsF metrics(font);
    for (const QString& text : {QStringLiteral("12,34"), QStringLiteral("-0,07 s"), QStringLiteral("horloge 3")}) {
        for (const QPointF at : TextBaselines) {
            SCOPED_TRACE(testing::Message() << text.toStdString() << " at " << at.x() << ", " << at.y());
            const QImage written = textPicture(font, [&](QPainter& p) { cache.draw(p, at, cache.text(text, p.font())); });
            EXPECT_EQ(written, textPicture(font, [&](QPainter& p) { p.drawText(at, text); }));
            EXPECT_NE(written, whiteTextCanvas());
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
