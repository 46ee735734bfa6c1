#pragma once
// What every worksheet's PDF must show, read back with poppler-utils: with
// and without the answers, on A4. Its pages as laid out; its title, headings,
// comment lines, table headers and event names as text; with the answers,
// the answers' numbers; without them, none of those numbers (only those that
// appear nowhere else on the sheet can tell); a picture a moment, printed at
// 300 dpi or finer.

#include "PdfTools.h"

#include "worksheet/WorksheetLayout.h"
#include "worksheet/WorksheetPrint.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace worksheetchecks {

inline QString simple(const QString& s)
{
    return s.simplified();
}

// The texts of an SVG drawing.
inline QStringList svgTexts(const QByteArray& svg)
{
    QStringList texts;
    auto it = QRegularExpression(QStringLiteral("<text[^>]*>([^<]*)</text>")).globalMatch(QString::fromUtf8(svg));
    while (it.hasNext())
        texts << it.next().captured(1);
    return texts;
}

// `answersTell`: some answer appears nowhere else on the sheet (false for a
// lesson whose answers all equal numbers it gives).
inline void expectPdfs(const worksheet::Content& content, bool answersTell = true)
{
    using namespace worksheet;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString with = dir.filePath(QStringLiteral("with.pdf")), without = dir.filePath(QStringLiteral("without.pdf"));
    for (const auto& [path, answers] : {std::pair{with, true}, std::pair{without, false}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(WorksheetPrint::pdf(content, answers, QPageSize::A4));
    }
    const QString a = pdf::text(with), b = pdf::text(without);
    ASSERT_FALSE(a.isEmpty()) << "pdftotext (poppler-utils) is needed";
    const int pages =
        int(WorksheetLayout(content, WorksheetPrint::pageLayout(QPageSize::A4).paintRect(QPageLayout::Point).size())
                .pages()
                .size());
    EXPECT_EQ(pdf::pages(with), pages);
    EXPECT_EQ(pdf::pages(without), pages);

    // Everything on the sheet that is not an answer.
    QStringList given{content.title, content.date, content.units};
    for (int n = 1; n <= pages; ++n)
        given << WorksheetLayout::pageNumberText(n, pages);
    QStringList answers;
    for (const Moment& m : content.moments) {
        given << m.heading << m.comment << m.table.headers
              << svgTexts(m.blankDiagramSvg.isEmpty() ? m.diagramSvg : m.blankDiagramSvg);
        for (const Reading& r : m.readings) {
            given << r.clock;
            answers << r.value;
        }
        for (const QStringList& row : m.table.rows)
            for (int c = 0; c < row.size(); ++c)
                (m.table.isAnswer(c) ? answers : given) << row[c];
    }
    const QString givenText = given.join(QLatin1Char('\n'));

    for (const QString& t : {a, b}) {
        EXPECT_TRUE(t.contains(simple(content.title))) << content.title.toStdString();
        for (const Moment& m : content.moments) {
            EXPECT_TRUE(t.contains(simple(m.heading))) << m.heading.toStdString();
            for (const QString& line : m.comment.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                EXPECT_TRUE(t.contains(simple(line))) << line.toStdString();
            // A header may wrap in its column: its words are found.
            for (const QString& header : m.table.headers)
                for (const QString& word : header.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                    EXPECT_TRUE(t.contains(word)) << header.toStdString();
            for (const QStringList& row : m.table.rows)
                EXPECT_TRUE(t.contains(simple(row.first()))) << row.first().toStdString();
        }
    }
    int telling = 0;
    for (const QString& answer : answers) {
        if (!answer.contains(QRegularExpression(QStringLiteral("\\d"))) || givenText.contains(answer))
            continue;
        ++telling;
        EXPECT_TRUE(a.contains(simple(answer))) << "with the answers: " << answer.toStdString();
        EXPECT_FALSE(b.contains(simple(answer))) << "without the answers: " << answer.toStdString();
    }
    std::size_t answerCells = 0;
    for (const Moment& m : content.moments)
        for (bool isAnswer : m.table.answerColumns)
            answerCells += isAnswer ? m.table.rows.size() : 0;
    if (answersTell && answerCells > 0) {
        EXPECT_GT(telling, 0) << "no answer could be told from the rest of the sheet";
    }

    const std::vector<pdf::Image> images = pdf::images(without);
    std::size_t pictures = 0;
    for (const Moment& m : content.moments)
        pictures += m.picture.isNull() ? 0 : 1;
    EXPECT_EQ(images.size(), pictures);
    for (const pdf::Image& image : images) {
        EXPECT_EQ(image.type, QStringLiteral("image"));
        EXPECT_GE(image.xPpi, worksheet::PrintDpi);
        EXPECT_GE(image.yPpi, worksheet::PrintDpi);
    }
}

} // namespace worksheetchecks
