// The worksheet room on its own: pages laid out so that nothing crosses a
// page break or leaves the printable area, the key on pages of its own, the
// numbers as chosen, the sentences that give an answer away left out, the
// pictures' readings covered and their sky and ground light, the diagram
// kept to its frame, the PDF's text, title and language, the HTML sheet,
// and the content carried between processes.
#include "LanguageScope.h"
#include "PdfTools.h"
#include "WorksheetChecks.h"

#include "worksheet/NumberFormat.h"
#include "worksheet/WorksheetData.h"
#include "worksheet/WorksheetHtml.h"
#include "worksheet/WorksheetLayout.h"
#include "worksheet/WorksheetPrint.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

using namespace worksheet;

namespace {

// A diagram whose line runs far outside its drawing, as light lines do.
QByteArray diagramSvg(int width, int height)
{
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\">"
                          "<line x1=\"-400\" y1=\"-400\" x2=\"%3\" y2=\"%4\" stroke=\"black\" stroke-width=\"8\"/>"
                          "<text x=\"10\" y=\"20\" font-size=\"12\">tracé de Minkowski</text></svg>")
        .arg(width)
        .arg(height)
        .arg(width + 400)
        .arg(height + 400)
        .toUtf8();
}

// A sky of bands, a ground, a black pole and a small red object: the stage
// as the lessons draw it.
QImage stage(int width = 2200, int height = 1566)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    for (int y = 0; y < height / 2; ++y)
        p.fillRect(0, y, width, 1, QColor(255 - y * 127 / height, 255 - y * 127 / height, 255));
    p.fillRect(0, height / 2, width, height - height / 2, QColor(0, 200, 0));
    p.fillRect(width / 2, height / 4, 12, height / 2, Qt::black);
    p.fillRect(width / 4, height / 2 - 60, 80, 60, QColor(220, 30, 30));
    return image;
}

// Moments with pictures of several shapes (one far taller than a page),
// readings to cover, comments, and a table long enough to run over pages.
Content fixture(int moments = 4, int rows = 40)
{
    Content c;
    c.title = QStringLiteral("Mesure d'une longueur en mouvement");
    c.date = QStringLiteral("13 décembre 2026");
    c.language = QStringLiteral("fr");
    c.units = QStringLiteral("Temps en secondes (s), positions en mètres (m).");
    c.situation = QStringLiteral("La vitesse relative étant connue, v = 100 m/s, il suffit de mesurer le temps.");
    for (int m = 0; m < moments; ++m) {
        Moment moment;
        moment.heading = QStringLiteral("Étape %1 : Interprétation").arg(m + 1);
        moment.picture = m == 2 ? stage(2200, 9000) : stage();
        moment.readingBoxes.push_back({QRectF(100, 1300, 300, 120), QStringLiteral("A … s")});
        for (int k = 0; k < 4; ++k)
            moment.readings.push_back({QStringLiteral("Horloge %1").arg(QChar('A' + k)), QStringLiteral("%1 s").arg(k + 7)});
        moment.comment = QStringLiteral("Le train passe devant l'horloge A.\nCombien de temps faut-il, vu du quai ?");
        c.moments.push_back(moment);
    }
    c.diagramSvg = diagramSvg(640, 440);
    c.table.headers = {QStringLiteral("Événement"), QStringLiteral("A (s)"), QStringLiteral("t (s)"),
                       QStringLiteral("x (m)"), QStringLiteral("τ (voyageur)"), QStringLiteral("x′ (m)")};
    c.table.answerColumns = {false, true, false, false, true, true};
    for (int r = 0; r < rows; ++r)
        c.table.rows.push_back({QStringLiteral("éclair numéro %1 au bout du très long quai de la gare").arg(r),
                                QStringLiteral("%1,25").arg(900 + r), QString::number(r), QString::number(2 * r),
                                QStringLiteral("%1,555556").arg(700 + r), QStringLiteral("%1,75").arg(500 + r)});
    c.questions.push_back({QStringLiteral("Combien de temps le train met-il ?"), QStringLiteral("2,333333 s")});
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

QSizeF areaOf(QPageSize::PageSizeId paper)
{
    return WorksheetPrint::pageLayout(paper).paintRect(QPageLayout::Point).size();
}

} // namespace

// On A4, Letter and a small page, with and without the key: every block
// lies in the printable area and above the page number's band, no two
// blocks overlap, every page has its number, a heading stands on the page of
// its picture, a table's rows always have its header above them on their
// page, and the key starts a page of its own after everything else.
TEST(WorksheetLayout, NothingCrossesAPageBreakOrLeavesThePrintableArea)
{
    const Content content = fixture();
    for (QPageSize::PageSizeId paper : {QPageSize::A4, QPageSize::Letter, QPageSize::A6}) {
        for (bool answers : {false, true}) {
            SCOPED_TRACE(QPageSize(paper).name().toStdString() + (answers ? " with the key" : ""));
            const QSizeF area = areaOf(paper);
            Options options;
            options.answers = answers;
            const WorksheetLayout layout(content, area, options);
            ASSERT_GT(layout.pages().size(), 3u);
            const QRectF body(QPointF(0, 0), QSizeF(area.width(), area.height() - WorksheetLayout::FooterHeight));
            std::map<bool, int> rowsSeen;
            bool keySeen = false;
            for (std::size_t n = 0; n < layout.pages().size(); ++n) {
                const auto& blocks = layout.pages()[n].blocks;
                int numbers = 0;
                for (std::size_t i = 0; i < blocks.size(); ++i) {
                    const auto& b = blocks[i];
                    EXPECT_TRUE(inside(b.rect, QRectF(QPointF(0, 0), area))) << "page " << n << " block " << i;
                    if (b.kind == WorksheetLayout::Kind::PageNumber) {
                        ++numbers;
                        continue;
                    }
                    EXPECT_EQ(b.key, answers && int(n) >= layout.keyPage()) << "page " << n << " block " << i;
                    if (b.key && !keySeen) {
                        keySeen = true;
                        EXPECT_EQ(i, 0u) << "the key starts its page";
                        EXPECT_EQ(int(n), layout.keyPage());
                    }
                    EXPECT_TRUE(inside(b.rect, body)) << "page " << n << " block " << i;
                    EXPECT_GT(b.rect.height(), 0);
                    for (std::size_t j = i + 1; j < blocks.size(); ++j) {
                        const QRectF common = b.rect.intersected(blocks[j].rect);
                        EXPECT_FALSE(common.height() > 1e-6 && common.width() > 1e-6)
                            << "page " << n << " blocks " << i << " and " << j << " overlap";
                    }
                    if (b.kind == WorksheetLayout::Kind::Heading) {
                        ASSERT_LT(i + 1, blocks.size()) << "a heading ends page " << n;
                        EXPECT_EQ(blocks[i + 1].kind, WorksheetLayout::Kind::Picture);
                    }
                    if (b.kind == WorksheetLayout::Kind::TableRow) {
                        const bool header = std::any_of(blocks.begin(), blocks.begin() + long(i), [&](const auto& h) {
                            return h.kind == WorksheetLayout::Kind::TableHeader && h.key == b.key;
                        });
                        EXPECT_TRUE(header) << "page " << n << " row " << b.index << " without its header";
                        EXPECT_EQ(b.index, rowsSeen[b.key]++) << "rows in order, each once";
                    }
                }
                EXPECT_EQ(numbers, 1) << "page " << n;
            }
            EXPECT_EQ(rowsSeen[false], int(content.table.rows.size()));
            EXPECT_EQ(rowsSeen[true], answers ? int(content.table.rows.size()) : 0);
            EXPECT_EQ(keySeen, answers);
        }
    }
}

// Every column as wide as its widest number and header on one line (the
// names wrap), however many columns, the font made smaller where needed;
// with many columns the headers' words stand on lines of their own.
TEST(WorksheetLayout, NumbersAndHeadersNeverWrap)
{
    for (int extra : {0, 6, 12}) {
        SCOPED_TRACE(extra);
        Content content = fixture(1, 5);
        for (int k = 0; k < extra; ++k) {
            content.table.headers << QStringLiteral("τ (horloge %1)").arg(k);
            content.table.answerColumns.push_back(true);
            for (QStringList& row : content.table.rows)
                row << QStringLiteral("-1234,567891");
        }
        const WorksheetLayout layout(content, areaOf(QPageSize::A4));
        double sum = 0;
        for (double w : layout.columns())
            sum += w;
        EXPECT_NEAR(sum, areaOf(QPageSize::A4).width(), 1e-6);
        for (bool header : {true, false}) {
            const QFontMetricsF metrics(layout.tableFont(header));
            for (int c = 1; c < content.table.headers.size(); ++c) {
                const double room = layout.columns()[std::size_t(c)] - 2 * WorksheetLayout::CellPadding;
                // A header too long for its column stands on two lines, its
                // words whole.
                const QStringList words = header ? layout.cell(-1, c).split(QLatin1Char(' ')) : QStringList{layout.cell(0, c)};
                for (const QString& word : words)
                    EXPECT_LE(metrics.horizontalAdvance(word), room + 1e-6) << (header ? "header " : "cell ") << c;
            }
            EXPECT_GE(layout.tableFont(header).pixelSize(), 5);
        }
    }
}

TEST(NumberFormat, DecimalsFractionsAndTheSheetsLanguage)
{
    struct Case {
        const char* language;
        int decimals;
        bool fractions;
        const char* in;
        const char* out;
    };
    const std::vector<Case> cases = {
        {"fr", 2, false, "1,666667", "1,67"},
        {"fr", 2, false, "5", "5"},
        {"fr", 2, false, "4,500000 s", "4,5 s"},
        {"fr", 0, false, "111,111111", "111"},
        {"fr", 6, false, "111,111111", "111,111111"},
        {"fr", 2, false, "-0,001", "0"},
        {"fr", 2, false, "\u22121,666667", "\u22121,67"},
        {"fr", 2, false, "Le temps impropre (5,000001s) et 3,2 s.", "Le temps impropre (5s) et 3,2 s."},
        {"fr", 2, false, "Étape 2 : A4 et x2", "Étape 2 : A4 et x2"},
        {"fr", 2, true, "1,333333", "4/3"},
        {"fr", 2, true, "3,333333", "10/3"},
        {"fr", 2, true, "-0,5", "-1/2"},
        {"fr", 2, true, "2", "2"},
        {"fr", 2, true, "0,123457", "0,12"},
        {"en", 2, false, "1.666667 s", "1.67 s"},
        {"en", 2, false, "1,666667", "1,666667"}, // a list in English, not a number
    };
    for (const Case& c : cases) {
        const NumberFormat format(QLatin1String(c.language), c.decimals, c.fractions);
        EXPECT_EQ(format.text(QString::fromUtf8(c.in)), QString::fromUtf8(c.out))
            << c.language << " " << c.decimals << (c.fractions ? " fractions " : " ") << c.in;
    }
    EXPECT_EQ(NumberFormat(QStringLiteral("fr"), 9).number(1.0 / 3), QStringLiteral("0,333333")) << "6 at most";
    EXPECT_EQ(NumberFormat(QStringLiteral("fr")).firstNumber(QStringLiteral("x/c = -2,4 s")), -2.4);
    EXPECT_EQ(NumberFormat::asked(QString::fromUtf8("t′ = \u221213,33 s, A -5 s, B 2.5 s")),
              QString::fromUtf8("t′ = … s, A … s, B … s"))
        << "nothing of the number left, its sign included";
}

// A sentence that states an answer goes; the situation's data and the
// questions stay; a comment that repeats the situation goes; the order of
// two events is asked in each frame, with the pair whose order differs.
TEST(WorksheetSettle, LeavesOutWhatGivesAnAnswerAwayAndAsksTheOrderOfEvents)
{
    Content c;
    c.language = QStringLiteral("fr");
    c.situation = QStringLiteral("La vitesse est connue, v = 100 m/s. Les horloges sont synchronisées.");
    Moment first;
    first.readings = {{QStringLiteral("Horloge A"), QStringLiteral("5 s")}, {QStringLiteral("x/c ="), QStringLiteral("4 s")}};
    first.comment = QStringLiteral("Le temps impropre (5s) est supérieur au temps propre (3s) : dilatation du temps.\n"
                                   "Temps propre au carré : 5*5 - 4*4 = 3*3. Que lit l'horloge A si V/c = 0,8 et x/c = 4 s ?\n"
                                   "Dans le référentiel des rails, on retrouve le temps propre.");
    Moment second;
    second.comment = c.situation;
    c.moments = {first, second};
    c.table.headers = {QStringLiteral("Événement"), QStringLiteral("t"), QStringLiteral("t′")};
    c.table.answerColumns = {false, false, true};
    c.table.times = {{1, QStringLiteral("rails")}, {2, QStringLiteral("train")}};
    c.table.rows = {{QStringLiteral("départ"), QStringLiteral("0"), QStringLiteral("0")},
                    {QStringLiteral("Bob en face de B"), QStringLiteral("5"), QStringLiteral("3")},
                    {QStringLiteral("Bill en face de A"), QStringLiteral("1,8"), QStringLiteral("3")}};
    settle(c);
    EXPECT_EQ(c.situation, QStringLiteral("La vitesse est connue, v = 100 m/s. Les horloges sont synchronisées."));
    EXPECT_EQ(c.moments[0].comment,
              QStringLiteral("Que lit l'horloge A si V/c = 0,8 et x/c = 4 s ?\n"
                             "Dans le référentiel des rails, on retrouve le temps propre."));
    EXPECT_EQ(c.moments[1].comment, QString()) << "the situation is not said twice";
    ASSERT_EQ(c.questions.size(), 2u);
    EXPECT_EQ(c.questions[0].text.simplified(),
              QString::fromUtf8("Dans le référentiel « rails », quel événement a lieu le premier : "
                                "« Bob en face de B » ou « Bill en face de A » ?"));
    EXPECT_EQ(c.questions[0].answer.simplified(), QString::fromUtf8("« Bill en face de A » d'abord."));
    EXPECT_EQ(c.questions[1].answer, QStringLiteral("Les deux en même temps."));

    // In the program's other language, the questions too.
    LanguageScope scope;
    Language::instance().setOverride(QStringLiteral("en"));
    Language::instance().applyChosen();
    Content english;
    english.language = QStringLiteral("en");
    english.table = c.table;
    for (QStringList& row : english.table.rows)
        row[1].replace(QLatin1Char(','), QLatin1Char('.'));
    settle(english);
    ASSERT_EQ(english.questions.size(), 2u);
    EXPECT_EQ(english.questions[0].text, QStringLiteral("In the frame \"rails\", which event happens first: "
                                                        "\"Bob en face de B\" or \"Bill en face de A\"?"));
    EXPECT_EQ(english.questions[1].answer, QStringLiteral("Both at the same time."));
}

// Saving ink: a row's filling colours (the sky's bands, the ground) become
// light tints of themselves; the black pole and the red object stay. And the
// readings are covered by white boxes, in both styles.
TEST(WorksheetPrint, PictureSavesInkAndCoversItsReadings)
{
    const Content content = fixture(1, 1);
    const Moment& moment = content.moments[0];
    auto lightness = [](QRgb c) { return std::min({qRed(c), qGreen(c), qBlue(c)}); };
    for (bool saving : {true, false}) {
        SCOPED_TRACE(saving ? "saving ink" : "full colour");
        Options options;
        options.inkSaving = saving;
        const QImage printed = WorksheetPrint::picture(moment, options);
        ASSERT_EQ(printed.size(), moment.picture.size());
        const QRgb ground = printed.pixel(2000, 1000), sky = printed.pixel(2000, 700);
        if (saving) {
            EXPECT_GE(lightness(ground), 190) << "a light tint";
            EXPECT_GT(qGreen(ground), qRed(ground)) << "still green";
            EXPECT_GE(lightness(sky), 200);
            EXPECT_GT(qBlue(sky), qRed(sky)) << "still blue";
        } else {
            EXPECT_EQ(printed.pixel(2000, 1000), moment.picture.pixel(2000, 1000));
        }
        EXPECT_EQ(printed.pixel(1106, 500), qRgb(0, 0, 0)) << "the pole";
        EXPECT_EQ(printed.pixel(590, 760), moment.picture.pixel(590, 760)) << "the red object";
        // Inside the reading's box: white but for what it asks, written in its middle.
        EXPECT_EQ(printed.pixel(110, 1310), qRgb(255, 255, 255));
        EXPECT_EQ(printed.pixel(390, 1410), qRgb(255, 255, 255));
    }
}

// The light lines that run past the diagram's frame are not drawn past it
// on the page.
TEST(WorksheetPrint, DiagramStaysInItsFrame)
{
    Content content = fixture(0, 0);
    content.table = Table();
    content.questions.clear();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = worksheetchecks::writePdf(dir, QStringLiteral("diagram.pdf"), content, Options());
    const WorksheetLayout layout(content, areaOf(QPageSize::A4));
    QRectF frame;
    for (const auto& b : layout.pages()[0].blocks)
        if (b.kind == WorksheetLayout::Kind::Diagram)
            frame = b.rect;
    ASSERT_FALSE(frame.isEmpty());
    constexpr int Dpi = 72; // a pixel a point
    const QImage page = pdf::pageImage(path, 1, Dpi);
    ASSERT_FALSE(page.isNull()) << "pdftoppm (poppler-utils) is needed";
    const QPointF margin = WorksheetPrint::pageLayout(QPageSize::A4).paintRect(QPageLayout::Point).topLeft();
    const QRect onPage = frame.translated(margin).toAlignedRect();
    int inkInside = 0, inkOutside = 0;
    // The band around the frame where the line would run on: beside it and
    // under it (its heading is above it).
    for (int y = onPage.top(); y <= onPage.bottom() + 40; ++y)
        for (int x = onPage.left() - 40; x <= onPage.right() + 40; ++x) {
            if (x < 0 || y < 0 || x >= page.width() || y >= page.height())
                continue;
            const bool dark = qGray(page.pixel(x, y)) < 128;
            if (onPage.adjusted(-2, -2, 2, 2).contains(x, y))
                inkInside += dark;
            else
                inkOutside += dark;
        }
    EXPECT_GT(inkInside, 100) << "the line is drawn";
    EXPECT_EQ(inkOutside, 0) << "nothing past the frame";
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

// The sheet's text with and without the key, its pictures' resolution,
// numbers held to the decimals chosen, and its HTML twin; the PDF titled and
// in the sheet's language.
TEST(WorksheetPrint, PdfAndHtmlHoldTheSheetAndTheAnswersOnlyInTheKey)
{
    const Content content = fixture(3, 12);
    for (int decimals : {2, 0, 4}) {
        SCOPED_TRACE(decimals);
        Options options;
        options.decimals = decimals;
        worksheetchecks::expectPdfs(content, true, options);
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Options key;
    key.answers = true;
    const QString path = worksheetchecks::writePdf(dir, QStringLiteral("key.pdf"), content, key);
    const QString text = pdf::text(path);
    for (const char* shown : {"Corrigé", "911,25", "711,56", "8 s", "2,33 s", "Page 1 sur"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown;
    EXPECT_TRUE(pdf::info(path).contains(QStringLiteral("Mesure d'une longueur en mouvement")));
    const QString meta = pdf::info(path, true);
    EXPECT_TRUE(meta.contains(QStringLiteral("<dc:language><rdf:Bag><rdf:li>fr</rdf:li>"))) << meta.toStdString();
}

TEST(WorksheetData, ComesBackWholeAndRefusesDamagedBytes)
{
    Content content = fixture(2, 3);
    content.table.times = {{2, QStringLiteral("quai")}};
    const QByteArray data = toData(content);
    const std::optional<Content> back = fromData(data);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->moments.size(), 2u);
    EXPECT_EQ(back->title, content.title);
    EXPECT_EQ(back->language, content.language);
    EXPECT_EQ(back->situation, content.situation);
    EXPECT_EQ(back->units, content.units);
    EXPECT_EQ(back->moments[1].picture, content.moments[1].picture);
    ASSERT_EQ(back->moments[1].readingBoxes.size(), 1u);
    EXPECT_EQ(back->moments[1].readingBoxes[0].rect, content.moments[1].readingBoxes[0].rect);
    EXPECT_EQ(back->moments[1].readingBoxes[0].asked, content.moments[1].readingBoxes[0].asked);
    EXPECT_EQ(back->moments[0].readings[3].value, QStringLiteral("10 s"));
    EXPECT_EQ(back->diagramSvg, content.diagramSvg);
    EXPECT_EQ(back->table.rows, content.table.rows);
    EXPECT_EQ(back->table.answerColumns, content.table.answerColumns);
    ASSERT_EQ(back->table.times.size(), 1u);
    EXPECT_EQ(back->table.times[0].frame, QStringLiteral("quai"));
    ASSERT_EQ(back->questions.size(), 1u);
    EXPECT_EQ(back->questions[0].answer, content.questions[0].answer);
    EXPECT_FALSE(fromData(data.left(data.size() / 2)));
    EXPECT_FALSE(fromData(QByteArray("not a worksheet")));
    EXPECT_FALSE(fromData(data + "x"));
}
