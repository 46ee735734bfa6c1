#pragma once
// What every worksheet must show, read back with poppler-utils, with and
// without the answers, on A4: its pages as laid out, the key on pages of its
// own after the same first pages; its title, situation, headings, comment
// lines, table headers, event names and questions as text; no number with
// more decimals than chosen; with the answers, the answers' numbers in the
// key; without them, none of those numbers (only those that appear nowhere
// else on the sheet can tell); a picture a moment, printed at 300 dpi or
// finer. And the same sheet as HTML: headings from h1, header cells, an
// alternative text for every image, nothing fetched from elsewhere.

#include "PdfTools.h"

#include "worksheet/NumberFormat.h"
#include "worksheet/WorksheetHtml.h"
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

inline int layoutPages(const worksheet::Content& content, const worksheet::Options& options)
{
    using namespace worksheet;
    return int(WorksheetLayout(content, WorksheetPrint::pageLayout(QPageSize::A4).paintRect(QPageLayout::Point).size(),
                               options)
                   .pages()
                   .size());
}

// The sheet written as a PDF on A4 in `dir`: its path.
inline QString writePdf(const QTemporaryDir& dir, const QString& name, const worksheet::Content& content,
                        const worksheet::Options& options = worksheet::Options())
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(worksheet::WorksheetPrint::pdf(content, options, QPageSize::A4));
    return path;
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

// A number written with more than `decimals` decimals, or empty.
inline QString tooPrecise(const QString& text, int decimals)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("\\d[,.]\\d{%1,}").arg(decimals + 1)).match(text);
    return m.hasMatch() ? m.captured(0) : QString();
}

// Checks the HTML sheet; `answers` the values that must not be in it
// without the key.
inline void expectHtml(const worksheet::Content& content, const QStringList& answers,
                       const worksheet::Options& chosen = worksheet::Options())
{
    using namespace worksheet;
    for (bool key : {false, true}) {
        SCOPED_TRACE(key ? "HTML with the key" : "HTML without the key");
        Options options = chosen;
        options.answers = key;
        const QString html = QString::fromUtf8(WorksheetHtml::html(content, options));
        EXPECT_TRUE(html.startsWith(QStringLiteral("<!DOCTYPE html>")));
        EXPECT_TRUE(html.contains(QStringLiteral("<html lang=\"%1\">").arg(content.language)));
        // Headings in order: the title first, no level skipped.
        int last = 0;
        auto headings = QRegularExpression(QStringLiteral("<h([1-6])>")).globalMatch(html);
        int count = 0;
        while (headings.hasNext()) {
            const int level = headings.next().captured(1).toInt();
            EXPECT_LE(level, last + 1) << "heading " << count;
            last = level;
            ++count;
        }
        EXPECT_GE(count, int(content.moments.size()) + 1);
        EXPECT_TRUE(html.contains(QStringLiteral("<h1>%1</h1>").arg(content.title.toHtmlEscaped())));
        if (!content.table.empty()) {
            EXPECT_TRUE(html.contains(QStringLiteral("<th scope=\"col\">")));
        }
        auto images = QRegularExpression(QStringLiteral("<img ([^>]*)>")).globalMatch(html);
        int pictures = 0;
        while (images.hasNext()) {
            const QString attributes = images.next().captured(1);
            EXPECT_TRUE(attributes.contains(QRegularExpression(QStringLiteral("alt=\"[^\"]+\"")))) << "an image without text";
            EXPECT_TRUE(attributes.startsWith(QStringLiteral("src=\"data:image/")));
            ++pictures;
        }
        std::size_t drawn = content.diagramSvg.isEmpty() ? 0 : 1;
        for (const Moment& m : content.moments)
            drawn += m.picture.isNull() ? 0 : 1;
        EXPECT_EQ(std::size_t(pictures), drawn);
        for (const char* outside : {"http:", "https:", "href=", "url(", "<link", "<script", "file:"})
            EXPECT_FALSE(html.contains(QLatin1String(outside), Qt::CaseInsensitive)) << outside;
        // The style and the tags aside (the images' data with them), the
        // text a reader hears.
        QString heard = html;
        heard.remove(QRegularExpression(QStringLiteral("<style>.*</style>"),
                                        QRegularExpression::DotMatchesEverythingOption));
        heard.replace(QRegularExpression(QStringLiteral("<[^>]*>")), QStringLiteral(" "));
        for (const QString& answer : answers)
            EXPECT_EQ(heard.contains(answer), key)
                << answer.toStdString() << " in: " << heard.mid(std::max(0, int(heard.indexOf(answer)) - 60), 120).toStdString();
    }
}

// `answersTell`: some answer appears nowhere else on the sheet.
inline void expectPdfs(const worksheet::Content& content, bool answersTell = true,
                       const worksheet::Options& chosen = worksheet::Options())
{
    using namespace worksheet;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Options withKey = chosen, withoutKey = chosen;
    withKey.answers = true;
    withoutKey.answers = false;
    const QString with = writePdf(dir, QStringLiteral("with.pdf"), content, withKey);
    const QString without = writePdf(dir, QStringLiteral("without.pdf"), content, withoutKey);
    const QString a = pdf::text(with), b = pdf::text(without);
    ASSERT_FALSE(a.isEmpty()) << "pdftotext (poppler-utils) is needed";
    const int pages = layoutPages(content, withoutKey);
    EXPECT_EQ(pdf::pages(without), pages);
    EXPECT_EQ(pdf::pages(with), layoutPages(content, withKey));
    EXPECT_GT(pdf::pages(with), pages) << "the key on a page of its own";
    // The first pages the same, so that they print alone: only "sur N" differs.
    QString firstPages = pdf::text(with, 1, pages), alone = b;
    const QRegularExpression pageNumber(QStringLiteral("(Page|page) \\d+ (sur|of) \\d+"));
    EXPECT_EQ(firstPages.remove(pageNumber), alone.remove(pageNumber));

    const WorksheetLayout layout(content, QSizeF(500, 700), chosen);
    const NumberFormat& numbers = layout.numbers();
    // Everything on the sheet that is not an answer.
    QStringList given{content.title, content.date, content.units, content.situation};
    for (int n = 1; n <= pages; ++n)
        given << WorksheetLayout::pageNumberText(n, pages);
    QStringList answers;
    for (const Moment& m : content.moments) {
        given << m.heading << m.comment;
        for (const Reading& r : m.readings) {
            given << r.clock;
            answers << layout.asked(r).value;
        }
    }
    given << content.table.headers << svgTexts(content.diagramSvg);
    for (int r = 0; r < int(content.table.rows.size()); ++r)
        for (int c = 0; c < content.table.headers.size(); ++c)
            (content.table.isAnswer(c) ? answers : given) << layout.cell(r, c);
    for (int q = 0; q < int(content.questions.size()); ++q) {
        given << layout.questionText(q);
        answers << numbers.text(content.questions[std::size_t(q)].answer);
    }
    const QString givenText = given.join(QLatin1Char('\n'));

    for (const QString& t : {a, b}) {
        EXPECT_TRUE(t.contains(simple(content.title))) << content.title.toStdString();
        for (const QString& line : layout.situationLines())
            EXPECT_TRUE(t.contains(simple(line))) << line.toStdString();
        for (int m = 0; m < int(content.moments.size()); ++m) {
            EXPECT_TRUE(t.contains(simple(content.moments[std::size_t(m)].heading)));
            for (const QString& line : layout.commentLines(m))
                EXPECT_TRUE(t.contains(simple(line))) << line.toStdString();
        }
        // A header may stand on two lines in its column: its words are found.
        for (const QString& header : content.table.headers)
            for (const QString& word : header.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                EXPECT_TRUE(t.contains(word)) << header.toStdString();
        for (const QStringList& row : content.table.rows)
            EXPECT_TRUE(t.contains(simple(row.first()))) << row.first().toStdString();
        // A question wraps where pdftotext may lose a space ("1 » ?" read "1»?").
        const QRegularExpression space(QStringLiteral("[\\s\\x{00a0}\\x{202f}]"));
        const QString packed = QString(t).remove(space);
        for (int q = 0; q < int(content.questions.size()); ++q)
            EXPECT_TRUE(packed.contains(layout.questionText(q).remove(space))) << layout.questionText(q).toStdString();
        EXPECT_EQ(tooPrecise(t, chosen.decimals), QString()) << "more decimals than chosen";
    }
    QStringList telling;
    for (const QString& answer : answers) {
        if (!answer.contains(QRegularExpression(QStringLiteral("\\d"))) || givenText.contains(answer))
            continue;
        telling << answer;
        EXPECT_TRUE(a.contains(simple(answer))) << "with the answers: " << answer.toStdString();
        EXPECT_FALSE(b.contains(simple(answer))) << "without the answers: " << answer.toStdString();
    }
    if (answersTell) {
        EXPECT_FALSE(telling.isEmpty()) << "no answer could be told from the rest of the sheet";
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
    expectHtml(content, telling, chosen);
}

} // namespace worksheetchecks
