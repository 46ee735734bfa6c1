// The worksheet room on its own: pages laid out so that nothing crosses a
// page break or leaves the printable area, the paper of each place, the
// PDF's text with and without the answers, its pictures' resolution, and the
// content carried between processes.
#include "PdfTools.h"

#include "worksheet/WorksheetData.h"
#include "worksheet/WorksheetLayout.h"
#include "worksheet/WorksheetPrint.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

using namespace worksheet;

namespace {

// Each arg() call replaces all occurrences of the lowest-numbered marker, so the width fills every
// %1 and the height every %2. The markup names no encoding, which XML reads as UTF-8, hence
// toUtf8() for the accent in the text.
QByteArray diagramSvg(int width, int height)
{
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\">"
                          "<line x1=\"0\" y1=\"0\" x2=\"%1\" y2=\"%2\" stroke=\"black\"/>"
                          "<text x=\"10\" y=\"20\" font-size=\"12\">tracé de Minkowski</text></svg>")
        .arg(width)
        .arg(height)
        .toUtf8();
}

// Moments with pictures of several shapes (one far taller than a page),
// comments, readings and tables long enough to run over pages.
Content fixture(int moments = 4, int rows = 40)
{
    Content c;
    c.title = QStringLiteral("Mesure d'une longueur en mouvement");
    c.date = QStringLiteral("13 décembre 2026");
    c.units = QStringLiteral("Temps en secondes (s), positions en mètres (m).");
    for (int m = 0; m < moments; ++m) {
        Moment moment;
        moment.heading = QStringLiteral("Étape %1 : Interprétation").arg(m + 1);
        moment.picture = QImage(2200, m == 2 ? 9000 : 1566, QImage::Format_RGB32);
        moment.picture.fill(QColor(255, 255, 200));
        // Clocks A to D read 7 s to 10 s; the tests below look for the 8 s of B and the 10 s of D.
        for (int k = 0; k < 4; ++k)
            moment.readings.push_back({QStringLiteral("Horloge %1").arg(QChar('A' + k)), QStringLiteral("%1 s").arg(k + 7)});
        moment.comment = QStringLiteral("Le train passe devant l'horloge A.\nCombien de temps faut-il, vu du quai ?");
        moment.diagramSvg = diagramSvg(640, 440);
        moment.table.headers = {QStringLiteral("Événement"), QStringLiteral("A"), QStringLiteral("t"), QStringLiteral("x"),
                                QStringLiteral("t′"), QStringLiteral("x′")};
        // One flag for each header, in the same order: the columns A, t′ and x′ are answers and
        // are left blank in the pupils' version.
        moment.table.answerColumns = {false, true, false, false, true, true};
        // The number of the row is in every cell, so a text found in the PDF points to one row:
        // row 11 holds 911,25, then 711,5 and 511,75. The long first cell puts pressure on the
        // column widths.
        for (int r = 0; r < rows; ++r)
            moment.table.rows.push_back({QStringLiteral("éclair numéro %1 au bout du très long quai de la gare").arg(r),
                                         QStringLiteral("%1,25").arg(900 + r), QString::number(r),
                                         QString::number(2 * r), QStringLiteral("%1,5").arg(700 + r),
                                         QStringLiteral("%1,75").arg(500 + r)});
        c.moments.push_back(moment);
    }
    return c;
}

bool inside(const QRectF& inner, const QRectF& outer)
{
    // The layout adds up fractional sizes, so a block lying exactly on an edge may be past it by a
    // rounding error; the margin absorbs that.
    constexpr double e = 1e-6;
    return inner.left() >= outer.left() - e && inner.top() >= outer.top() - e && inner.right() <= outer.right() + e
        && inner.bottom() <= outer.bottom() + e;
}

} // namespace

// On A4, Letter and a small page: every block lies in the printable area and
// above the page number's band, no two blocks overlap, every page has its
// number, a heading stands on the page of its picture, and a table's rows
// always have its header above them on their page.
TEST(WorksheetLayout, NothingCrossesAPageBreakOrLeavesThePrintableArea)
{
    const Content content = fixture();
    for (QPageSize::PageSizeId paper : {QPageSize::A4, QPageSize::Letter, QPageSize::A6}) {
        SCOPED_TRACE(QPageSize(paper).name().toStdString());
        // Only the size is kept: block rectangles are measured in points from the corner of the
        // printable area, not from that of the sheet.
        const QSizeF area = WorksheetPrint::pageLayout(paper).paintRect(QPageLayout::Point).size();
        const WorksheetLayout layout(content, area);
        // With few pages the checks in the loop would pass without a break ever being met.
        ASSERT_GT(layout.pages().size(), 3u);
        const QRectF body(QPointF(0, 0), QSizeF(area.width(), area.height() - WorksheetLayout::FooterHeight));
        // Rows met so far in each moment's table, kept across pages because a table may run over
        // several; a moment not yet met starts at 0.
        std::map<int, int> rowsSeen;
        for (std::size_t n = 0; n < layout.pages().size(); ++n) {
            const auto& blocks = layout.pages()[n].blocks;
            int numbers = 0;
            for (std::size_t i = 0; i < blocks.size(); ++i) {
                const auto& b = blocks[i];
                EXPECT_TRUE(inside(b.rect, QRectF(QPointF(0, 0), area))) << "page " << n << " block " << i;
                // The number stands in the footer band, so it is held to the printable area only;
                // all other blocks must also end above the band.
                if (b.kind == WorksheetLayout::Kind::PageNumber) {
                    ++numbers;
                    continue;
                }
                EXPECT_TRUE(inside(b.rect, body)) << "page " << n << " block " << i;
                EXPECT_GT(b.rect.height(), 0);
                // Starting at i + 1 compares each pair once. Blocks that merely touch share an
                // edge, and blocks side by side share a range of heights, so an overlap counts
                // only if it has both width and height.
                for (std::size_t j = i + 1; j < blocks.size(); ++j) {
                    const QRectF common = b.rect.intersected(blocks[j].rect);
                    EXPECT_FALSE(common.height() > 1e-6 && common.width() > 1e-6)
                        << "page " << n << " blocks " << i << " and " << j << " overlap";
                }
                if (b.kind == WorksheetLayout::Kind::Heading) {
                    // Fatal on purpose: the next line reads block i + 1, which must exist.
                    ASSERT_LT(i + 1, blocks.size()) << "a heading ends page " << n;
                    EXPECT_EQ(blocks[i + 1].kind, WorksheetLayout::Kind::Picture);
                }
                if (b.kind == WorksheetLayout::Kind::TableRow) {
                    // Only the blocks before this one on the same page are searched, and the
                    // moment must match, so a header on the previous page or one of another table
                    // does not count.
                    const bool header = std::any_of(blocks.begin(), blocks.begin() + long(i), [&](const auto& h) {
                        return h.kind == WorksheetLayout::Kind::TableHeader && h.moment == b.moment;
                    });
                    EXPECT_TRUE(header) << "page " << n << " row " << b.index << " without its header";
                    // The count before the increment is the index expected next, so a skipped,
                    // repeated or swapped row fails here, also across a page break.
                    EXPECT_EQ(b.index, rowsSeen[b.moment]++) << "rows in order, each once";
                }
            }
            EXPECT_EQ(numbers, 1) << "page " << n;
        }
        // Rows lost at the end of a table would leave the order intact, so the total is checked as
        // well.
        for (int m = 0; m < int(content.moments.size()); ++m)
            EXPECT_EQ(rowsSeen[m], int(content.moments[std::size_t(m)].table.rows.size()));
    }
}

TEST(WorksheetPrint, PaperFollowsThePlace)
{
    // The country decides, not the language: French gives Letter in Canada and A4 in France or
    // Switzerland. The C locale, which names no country, gets A4.
    const std::vector<std::pair<const char*, QPageSize::PageSizeId>> rows = {
        {"en_US", QPageSize::Letter}, {"en_CA", QPageSize::Letter}, {"fr_CA", QPageSize::Letter},
        {"fr_FR", QPageSize::A4},     {"en_GB", QPageSize::A4},     {"fr_CH", QPageSize::A4},
        {"de_DE", QPageSize::A4},     {"C", QPageSize::A4},
    };
    for (const auto& [name, paper] : rows)
        EXPECT_EQ(WorksheetPrint::paperFor(QLocale(QLatin1String(name))), paper) << name;
}

// The PDF holds its texts as text; the answers' numbers only when asked for,
// blank boxes otherwise; the pictures printed at 300 dpi or finer; the page
// count of the layout; "Page n sur N" on each page.
TEST(WorksheetPrint, PdfHoldsTextAnswersOnlyWhenAskedAndFinePictures)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Three moments take in the tall picture, and 12 rows make row 11 the last, whose texts are
    // looked for below.
    const Content content = fixture(3, 12);
    const QString with = dir.filePath(QStringLiteral("with.pdf")), without = dir.filePath(QStringLiteral("without.pdf"));
    for (const auto& [path, answers] : {std::pair{with, true}, std::pair{without, false}}) {
        // The file is closed at the end of each turn of the loop, so all its bytes are on disk
        // before the PDF is read back.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray data = WorksheetPrint::pdf(content, answers, QPageSize::A4);
        ASSERT_TRUE(data.startsWith("%PDF"));
        file.write(data);
    }
    const QString a = pdf::text(with), b = pdf::text(without);
    ASSERT_FALSE(a.isEmpty()) << "pdftotext (poppler-utils) is needed";
    const int pages = pdf::pages(with);
    EXPECT_EQ(pages, int(WorksheetLayout(content, WorksheetPrint::pageLayout(QPageSize::A4)
                                                       .paintRect(QPageLayout::Point)
                                                       .size())
                              .pages()
                              .size()));
    // What is printed in both versions. The page total comes from the version with answers and is
    // expected in the other too, so blank boxes must take up as much room as the answers.
    for (const QString& t : {a, b}) {
        for (const char* shown : {"Mesure d'une longueur en mouvement", "Étape 3 : Interprétation",
                                  "Combien de temps faut-il, vu du quai ?", "Horloge B", "Événement",
                                  "éclair numéro 11", "Temps en secondes (s)"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(shown))) << shown;
        EXPECT_TRUE(t.contains(QStringLiteral("Page %1 sur %1").arg(pages)));
    }
    // Three cells of row 11 and two clock readings. The clock's name stays visible without the
    // answers, as checked above; only its value goes.
    for (const char* answer : {"911,25", "711,5", "511,75", "8 s", "10 s"}) {
        EXPECT_TRUE(a.contains(QLatin1String(answer))) << answer;
        EXPECT_FALSE(b.contains(QLatin1String(answer))) << answer;
    }
    // One image for each moment: the diagrams must not turn up as images. At 300 dpi a picture of
    // 2200 pixels may be at most 7.33 inches wide, and one scaled down to fit its page comes out
    // finer.
    const std::vector<pdf::Image> images = pdf::images(without);
    EXPECT_EQ(images.size(), content.moments.size());
    for (const pdf::Image& image : images) {
        EXPECT_EQ(image.type, QStringLiteral("image"));
        EXPECT_GE(image.xPpi, 300);
        EXPECT_GE(image.yPpi, 300);
    }
}

TEST(WorksheetData, ComesBackWholeAndRefusesDamagedBytes)
{
    const Content content = fixture(2, 3);
    const QByteArray data = toData(content);
    const std::optional<Content> back = fromData(data);
    // Fatal, since the checks that follow read through the optional and index its moments.
    ASSERT_TRUE(back);
    ASSERT_EQ(back->moments.size(), 2u);
    EXPECT_EQ(back->title, content.title);
    EXPECT_EQ(back->units, content.units);
    // QImage compares size and pixels, so this fails if the picture was stored with loss.
    EXPECT_EQ(back->moments[1].picture, content.moments[1].picture);
    EXPECT_EQ(back->moments[1].table.rows, content.moments[1].table.rows);
    EXPECT_EQ(back->moments[1].table.answerColumns, content.moments[1].table.answerColumns);
    EXPECT_EQ(back->moments[0].readings[3].value, QStringLiteral("10 s"));
    EXPECT_EQ(back->moments[0].diagramSvg, content.moments[0].diagramSvg);
    // Three kinds of damage: data cut in half, bytes that were never a worksheet, and a whole
    // worksheet with one byte too many. The last shows that the reader insists on reaching the
    // exact end.
    EXPECT_FALSE(fromData(data.left(data.size() / 2)));
    EXPECT_FALSE(fromData(QByteArray("not a worksheet")));
    EXPECT_FALSE(fromData(data + "x"));
}
