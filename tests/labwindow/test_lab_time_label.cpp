// The observer's time is written in parts (words laid out once, the number
// glyph by glyph): the line must look exactly as the whole text drawn at
// once, and the label under the slider exactly as a plain QLabel.
#include "labwindow/LabNumberLine.h"
#include "labwindow/LabTimeLabel.h"

#include "TextPicture.h"

#include <QFontMetricsF>
#include <QLabel>
#include <gtest/gtest.h>

// The three parts come from a format whose %1 is the number and %2 the second text. A format where
// %2 stands before %1 isn't split: "%2 : %1" with "3.00" and "t" is expected back as "t : 3.00" in
// the first part, the other two empty.
TEST(LabNumberLine, SplitsAroundTheNumberAndKeepsOtherFormatsWhole)
{
    struct Row {
        const char* name;
        QString format, number, second;
        LabNumberLine::Parts parts;
    };
    const Row rows[] = {
        {"time", QStringLiteral("t′ = %1 %2"), QStringLiteral("1,25"), QStringLiteral("s"),
         {QStringLiteral("t′ = "), QStringLiteral("1,25"), QStringLiteral(" s")}},
        {"number last", QStringLiteral("%2 : %1"), QStringLiteral("3.00"), QStringLiteral("t"),
         {QStringLiteral("t : 3.00"), QString(), QString()}},
        {"no second", QStringLiteral("temps %1"), QStringLiteral("-2,00"), QString(),
         {QStringLiteral("temps "), QStringLiteral("-2,00"), QString()}},
        {"no number", QStringLiteral("vide %2"), QStringLiteral("4"), QStringLiteral("ans"),
         {QStringLiteral("vide 4"), QString(), QString()}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const LabNumberLine::Parts parts = LabNumberLine::split(row.format, row.number, row.second);
        EXPECT_EQ(parts.before, row.parts.before);
        EXPECT_EQ(parts.number, row.parts.number);
        EXPECT_EQ(parts.after, row.parts.after);
        // QString::arg with two arguments gives the first to the lowest-numbered place, whatever
        // its number, so "vide %2" with "4" and "ans" becomes "vide 4", not "vide ans". The joined
        // parts must follow that rule too.
        EXPECT_EQ(parts.whole(), row.format.arg(row.number, row.second));
    }
}

TEST(LabNumberLine, WritesWhatDrawTextWritesForTheWholeLine)
{
    // One object serves both sizes and all texts, so anything it kept from 11 px would show as a
    // wrong picture at 17 px.
    LabNumberLine line;
    const LabNumberLine::Parts lines[] = {
        LabNumberLine::split(QStringLiteral("t′ = %1 %2"), QStringLiteral("12,34"), QStringLiteral("s")),
        LabNumberLine::split(QStringLiteral("t′ = %1 %2"), QStringLiteral("\u22121\u202f234,50"), QStringLiteral("ans")),
        LabNumberLine::split(QStringLiteral("%1 y"), QStringLiteral("111.11"), QString()),
    };
    for (int pixels : {11, 17}) {
        QFont font;
        font.setPixelSize(pixels);
        for (const LabNumberLine::Parts& parts : lines) {
            // A failure here ends the whole test, not just this text.
            ASSERT_TRUE(line.holds(parts, font)) << parts.whole().toStdString();
            // The width may differ by half a pixel, but the pictures below must match exactly.
            EXPECT_NEAR(line.width(parts, font), QFontMetricsF(font).horizontalAdvance(parts.whole()), 0.5);
            for (const QPointF at : TextBaselines) {
                SCOPED_TRACE(testing::Message() << parts.whole().toStdString() << " in " << pixels << " px at "
                                                << at.x() << ", " << at.y());
                const QImage written = textPicture(font, [&](QPainter& p) { line.draw(p, at, parts); });
                EXPECT_EQ(written, textPicture(font, [&](QPainter& p) { p.drawText(at, parts.whole()); }));
                // Two empty pictures would also be equal, so the text must have left a mark.
                EXPECT_NE(written, whiteTextCanvas());
            }
        }
    }
}

TEST(LabTimeLabel, LooksAsAPlainLabelWithTheSameText)
{
    struct Row {
        const char* name;
        LabNumberLine::Parts parts;
        Qt::Alignment alignment;
        QSize size; // empty: the text's own
    };
    const LabNumberLine::Parts time =
        LabNumberLine::split(QStringLiteral("t′ = %1 %2"), QStringLiteral("-3,07"), QStringLiteral("s"));
    // Heights 31 and 30 have opposite parity, so centring a text of whole-pixel height leaves an
    // odd remainder to halve in one of them.
    const Row rows[] = {
        {"own size", time, Qt::AlignLeft | Qt::AlignVCenter, {}},
        {"wider, left", time, Qt::AlignLeft | Qt::AlignVCenter, {181, 31}},
        {"wider, right", time, Qt::AlignRight | Qt::AlignVCenter, {181, 31}},
        {"wider, centred", time, Qt::AlignCenter, {180, 30}},
        {"bottom", time, Qt::AlignLeft | Qt::AlignBottom, {120, 40}},
        // A character the glyph table lacks: the label lays the text out.
        {"letter in the number",
         LabNumberLine::split(QStringLiteral("t′ = %1 %2"), QStringLiteral("1e9"), QStringLiteral("s")),
         Qt::AlignLeft | Qt::AlignVCenter, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        LabTimeLabel label;
        QLabel plain(row.parts.whole());
        label.setParts(row.parts);
        EXPECT_EQ(label.text(), row.parts.whole());
        // The cast gives both pointers one type, which the braced list needs.
        for (QLabel* l : {static_cast<QLabel*>(&label), &plain}) {
            l->setAlignment(row.alignment);
            // Both take the plain label's hint, so a different hint from LabTimeLabel would not
            // show up here.
            l->resize(row.size.isEmpty() ? plain.sizeHint() : row.size);
        }
        const QImage shown = label.grab().toImage();
        EXPECT_EQ(shown, plain.grab().toImage());
        // Not a blank picture: the text is there.
        EXPECT_GT(shown.size().width(), 20);
        // QImage's comparison also looks at size and format, so the blank copies both and can
        // differ only in its pixels.
        QImage blank(shown.size(), shown.format());
        blank.fill(plain.palette().color(plain.backgroundRole()));
        EXPECT_NE(shown, blank);
    }
}
