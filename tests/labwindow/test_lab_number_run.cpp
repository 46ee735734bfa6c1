// Readings written glyph by glyph must land on the pixels QPainter::drawText
// gives them (kerned pairs such as "11" included), measure what the font
// measures, and leave to the caller any text with a character they lack.
#include "labwindow/LabNumberRun.h"

#include "TextPicture.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

TEST(LabNumberRun, WritesWhatDrawTextWritesWhereItWritesIt)
{
    LabNumberRun numbers;
    const QString texts[] = {QStringLiteral("12,34"), QStringLiteral("-0,07"), QStringLiteral("111,11"),
                             QStringLiteral("1\u202f234,56"), QStringLiteral("-1,5e"), QStringLiteral("7.04"),
                             QStringLiteral("\u221240,00")};
    for (int pixels : {11, 13, 22}) {
        QFont font;
        font.setPixelSize(pixels);
        const QFontMetricsF metrics(font);
        for (const QString& text : texts) {
            if (!numbers.holds(text, font)) {
                EXPECT_TRUE(text.contains(QLatin1Char('e'))) << text.toStdString() << " is a number";
                continue;
            }
            EXPECT_DOUBLE_EQ(numbers.width(text, font), metrics.horizontalAdvance(text)) << text.toStdString();
            for (const QPointF at : TextBaselines) {
                SCOPED_TRACE(testing::Message() << text.toStdString() << " in " << pixels << " px at " << at.x()
                                                << ", " << at.y());
                double advance = 0;
                const QImage written = textPicture(font, [&](QPainter& p) { advance = numbers.draw(p, at, text); });
                EXPECT_DOUBLE_EQ(advance, metrics.horizontalAdvance(text));
                EXPECT_EQ(written, textPicture(font, [&](QPainter& p) { p.drawText(at, text); }));
                EXPECT_NE(written, whiteTextCanvas());
            }
        }
    }
}
