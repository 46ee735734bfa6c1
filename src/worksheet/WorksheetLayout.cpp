#include "worksheet/WorksheetLayout.h"

#include <QFontMetricsF>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

namespace worksheet {

namespace {

// Installed with the program (fonts-liberation), so every worksheet looks the same.
const QString Family = QStringLiteral("Liberation Sans");

QFont makeFont(int points, bool bold = false, bool italic = false)
{
    QFont font(Family);
    font.setPixelSize(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

double textWidth(const QFont& font, const QString& text)
{
    double widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, QFontMetricsF(font).horizontalAdvance(line));
    return widest;
}

// The drawn size of an SVG drawing, width over height; 0 when it cannot be read.
double aspectOf(const QByteArray& svg)
{
    if (svg.isEmpty())
        return 0;
    QSvgRenderer renderer(svg);
    const QSizeF size = renderer.viewBoxF().size();
    // A view box without height also gives 0, which avoids the division and makes the constructor
    // leave the diagram out.
    return renderer.isValid() && size.height() > 0 ? size.width() / size.height() : 0;
}

QStringList linesOf(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        line = line.trimmed();
    lines.removeAll(QString());
    return lines;
}

} // namespace

double textHeight(const QFont& font, const QString& text, double width)
{
    // The box is so high that only the width limits the text. An empty text still gets the height
    // of one line, and rounding up keeps a fraction of a point from cutting the last line.
    const QRectF box = QFontMetricsF(font).boundingRect(QRectF(0, 0, std::max(1.0, width), 1e6),
                                                        WorksheetLayout::TextFlags, text);
    return std::ceil(std::max(box.height(), QFontMetricsF(font).height()));
}

QFont WorksheetLayout::font(Kind kind)
{
    switch (kind) {
    case Kind::Title:
        return makeFont(18, true);
    case Kind::Section:
        return makeFont(14, true);
    case Kind::Heading:
        return makeFont(12, true);
    case Kind::Situation:
    case Kind::Comment:
    case Kind::Question:
        return makeFont(11);
    case Kind::TableHeader:
        return makeFont(8, true);
    case Kind::TableRow:
        return makeFont(8);
    case Kind::Units:
        return makeFont(8, false, true);
    default:
        return makeFont(10);
    }
}

QFont WorksheetLayout::tableFont(bool header) const
{
    return makeFont(m_tablePixels, header);
}

QString WorksheetLayout::sectionText(int section)
{
    switch (section) {
    case SituationSection:
        return tr("La situation");
    case DiagramSection:
        return tr("Le diagramme d'espace-temps");
    case TableSection:
        return tr("Le tableau des événements");
    case QuestionSection:
        return tr("Questions");
    default:
        return tr("Corrigé");
    }
}

QString WorksheetLayout::pageNumberText(int page, int pages)
{
    return tr("Page %1 sur %2").arg(page).arg(pages);
}

QStringList WorksheetLayout::situationLines() const
{
    return linesOf(m_content.situation);
}

QStringList WorksheetLayout::commentLines(int moment) const
{
    return linesOf(m_content.moments.at(std::size_t(moment)).comment);
}

QString WorksheetLayout::cell(int row, int column) const
{
    const QStringList& cells = row < 0 ? m_content.table.headers : m_content.table.rows.at(std::size_t(row));
    const QString text = cells.value(column);
    return row < 0 || column == 0 ? text : m_numbers.text(text);
}

WorksheetLayout::Asked WorksheetLayout::asked(const Reading& reading) const
{
    // "5 s": the number goes in the box, its unit after it.
    const QString value = m_numbers.text(reading.value.trimmed());
    const QStringList found = m_numbers.numbers(value);
    Asked a;
    a.value = value;
    QString unit;
    if (!found.isEmpty()) {
        const qsizetype at = value.indexOf(found.first());
        unit = value.mid(at + found.first().size()).trimmed();
        a.value = value.left(at + found.first().size()).trimmed();
    }
    const QString clock = reading.clock.trimmed();
    a.before = clock.endsWith(QLatin1Char('=')) || clock.endsWith(QLatin1Char(':')) ? clock
                                                                                     : tr("%1 :").arg(clock);
    a.after = unit;
    return a;
}

QString WorksheetLayout::questionText(int question) const
{
    return tr("%1. %2").arg(question + 1).arg(m_content.questions.at(std::size_t(question)).text);
}

WorksheetLayout::WorksheetLayout(const Content& content, const QSizeF& area, const Options& options)
    : m_area(area)
    , m_content(content)
    , m_options(options)
    , m_numbers(content.language, options.decimals, options.fractions)
{
    const double width = area.width();
    m_pages.emplace_back();
    place(Kind::Title, -1, -1, width, textHeight(font(Kind::Title), content.title, width));
    if (!content.date.isEmpty())
        place(Kind::Date, -1, -1, width, textHeight(font(Kind::Date), content.date, width));
    m_y += Gap;

    const QStringList situation = situationLines();
    for (int l = 0; l < situation.size(); ++l) {
        const double h = textHeight(font(Kind::Situation), situation[l], width);
        if (l == 0) {
            const double section = textHeight(font(Kind::Section), sectionText(SituationSection), width);
            place(Kind::Section, -1, SituationSection, width, section, section + Gap + h);
        }
        place(Kind::Situation, -1, l, width, h);
    }
    m_y += Gap;

    double widestReading = 0;
    for (const Moment& moment : content.moments)
        for (const Reading& reading : moment.readings) {
            const Asked a = asked(reading);
            widestReading = std::max(widestReading, textWidth(font(Kind::Readings), a.before + QLatin1Char(' ') + a.after));
        }
    m_readingsPerRow = widestReading + ReadingBoxWidth + 6 * CellPadding <= width / 3 ? 3 : 2;

    // The pictures narrower as the moments are more, so that a sheet keeps
    // to a few pages.
    const std::size_t count = content.moments.size();
    const double share = count <= 2 ? 0.75 : count <= 4 ? 0.62 : 0.48;
    for (std::size_t m = 0; m < count; ++m) {
        const Moment& moment = content.moments[m];
        const int i = int(m);
        const double heading = textHeight(font(Kind::Heading), moment.heading, width);
        double pictureHeight = 0, pictureWidth = 0;
        if (!moment.picture.isNull()) {
            pictureWidth = width * share;
            pictureHeight = pictureWidth * moment.picture.height() / moment.picture.width();
            const double room = usableHeight() - heading - Gap;
            if (pictureHeight > room) {
                pictureWidth *= room / pictureHeight;
                pictureHeight = room;
            }
        }
        // A new moment starts on a new page when its heading and picture do
        // not fit under what is there.
        place(Kind::Heading, i, -1, width, heading, heading + Gap + pictureHeight);
        if (pictureHeight > 0)
            place(Kind::Picture, i, -1, pictureWidth, pictureHeight, 0, (width - pictureWidth) / 2);

        const int readingRows = (int(moment.readings.size()) + m_readingsPerRow - 1) / m_readingsPerRow;
        const double readingHeight = QFontMetricsF(font(Kind::Readings)).height() + 2 * CellPadding + 4;
        for (int r = 0; r < readingRows; ++r)
            place(Kind::Readings, i, r, width, readingHeight);

        const QStringList lines = commentLines(i);
        for (int l = 0; l < lines.size(); ++l)
            place(Kind::Comment, i, l, width, textHeight(font(Kind::Comment), lines[l], width));
        m_y += Gap;
    }

    const double aspect = aspectOf(content.diagramSvg);
    if (aspect > 0) {
        double w = width * 0.75, h = w / aspect;
        if (h > usableHeight() * 0.6) {
            h = usableHeight() * 0.6;
            w = h * aspect;
        }
        const double section = textHeight(font(Kind::Section), sectionText(DiagramSection), width);
        place(Kind::Section, -1, DiagramSection, width, section, section + Gap + h);
        place(Kind::Diagram, -1, -1, w, h, 0, (width - w) / 2);
    }
    if (!content.table.empty()) {
        fitColumns();
        layTable(false);
    }
    for (std::size_t q = 0; q < content.questions.size(); ++q) {
        const QString text = questionText(int(q));
        const double h = textHeight(font(Kind::Question), text, width) + AnswerBoxHeight + Gap;
        if (q == 0) {
            const double section = textHeight(font(Kind::Section), sectionText(QuestionSection), width);
            place(Kind::Section, -1, QuestionSection, width, section, section + Gap + h);
        }
        place(Kind::Question, -1, int(q), width, h);
    }

    if (options.answers)
        layKey();

    // The page numbers, at the foot of every page.
    for (Page& page : m_pages)
        page.blocks.push_back({Kind::PageNumber, -1, -1,
                               QRectF(0, area.height() - FooterHeight + 4, width, FooterHeight - 4)});
}

void WorksheetLayout::layKey()
{
    const double width = m_area.width();
    newPage();
    m_keyPage = int(m_pages.size()) - 1;
    place(Kind::Section, -1, KeySection, width, textHeight(font(Kind::Section), sectionText(KeySection), width),
          0, 0, true);
    for (const Moment& moment : m_content.moments) {
        QStringList said;
        for (const Reading& reading : moment.readings) {
            const Asked a = asked(reading);
            said << QStringLiteral("%1 %2 %3").arg(a.before, a.value, a.after).trimmed();
        }
        if (!said.isEmpty())
            m_keyLines << tr("%1 — %2").arg(moment.heading, said.join(QStringLiteral(" ; ")));
    }
    for (std::size_t q = 0; q < m_content.questions.size(); ++q)
        m_keyLines << tr("%1. %2").arg(q + 1).arg(m_numbers.text(m_content.questions[q].answer));
    const int readingLines = int(m_keyLines.size() - m_content.questions.size());
    for (int l = 0; l < readingLines; ++l)
        place(Kind::KeyLine, -1, l, width, textHeight(font(Kind::KeyLine), m_keyLines[l], width), 0, 0, true);
    if (!m_content.table.empty())
        layTable(true);
    for (int l = readingLines; l < m_keyLines.size(); ++l)
        place(Kind::KeyLine, -1, l, width, textHeight(font(Kind::KeyLine), m_keyLines[l], width), 0, 0, true);
}

// Every number and header whole on one line; the event's names (the first
// column) take what is left and wrap; where even that is too narrow, the
// table's font is made smaller, then the headers' words put on lines of
// their own.
void WorksheetLayout::fitColumns()
{
    const Table& table = m_content.table;
    const double width = m_area.width();
    const int columnCount = int(table.headers.size());
    // Headers on one line first; else on lines of a word each.
    for (int attempt = 0; attempt < 10; ++attempt) {
        const bool wordsApart = attempt >= 5;
        const int pixels = 9 - attempt % 5;
        m_tablePixels = pixels;
        const QFont headerFont = tableFont(true), cellFont = tableFont(false);
        std::vector<double> natural(std::size_t(columnCount), 0);
        for (int c = 0; c < columnCount; ++c) {
            double widest = 0;
            for (const QString& word : wordsApart ? table.headers[c].split(QLatin1Char(' ')) : QStringList{table.headers[c]})
                widest = std::max(widest, textWidth(headerFont, word));
            for (int r = 0; r < int(table.rows.size()); ++r)
                widest = std::max(widest, textWidth(cellFont, cell(r, c)));
            natural[std::size_t(c)] = std::max(widest, 18.0) + 2 * CellPadding + 1;
        }
        double others = 0;
        for (int c = 1; c < columnCount; ++c)
            others += natural[std::size_t(c)];
        const double nameRoom = width - others;
        const double nameLeast = std::min(natural[0], 60.0);
        if (nameRoom >= nameLeast || attempt == 9) {
            m_columns = natural;
            m_columns[0] = std::max(nameLeast, std::min(natural[0], nameRoom));
            double sum = 0;
            for (double w : m_columns)
                sum += w;
            // What is left spread over the columns; too wide, all narrowed.
            for (double& w : m_columns)
                w *= width / sum;
            return;
        }
    }
}

void WorksheetLayout::layTable(bool key)
{
    const Table& table = m_content.table;
    const double width = m_area.width();
    const QFont headerFont = tableFont(true), cellFont = tableFont(false);
    const int columnCount = int(table.headers.size());
    auto rowHeight = [&](int row, const QFont& font) {
        double tallest = 0;
        for (int c = 0; c < columnCount; ++c)
            tallest = std::max(tallest, textHeight(font, cell(row, c), m_columns[std::size_t(c)] - 2 * CellPadding));
        return std::min(tallest + 2 * CellPadding, usableHeight() / 2);
    };
    const double header = rowHeight(-1, headerFont);
    const double first = table.rows.empty() ? 0 : rowHeight(0, cellFont);
    if (!key) {
        const double section = textHeight(font(Kind::Section), sectionText(TableSection), width);
        place(Kind::Section, -1, TableSection, width, section, section + Gap + header + first);
    }
    place(Kind::TableHeader, -1, -1, width, header, header + first, 0, key);
    m_y -= Gap; // rows follow the header without a gap
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const double h = rowHeight(int(r), cellFont);
        if (m_y + h > usableHeight()) {
            newPage();
            place(Kind::TableHeader, -1, -1, width, header, 0, 0, key);
            m_y -= Gap;
        }
        place(Kind::TableRow, -1, int(r), width, h, 0, 0, key);
        m_y -= Gap;
    }
    m_y += Gap;
    if (!m_content.units.isEmpty())
        place(Kind::Units, -1, -1, width, textHeight(font(Kind::Units), m_content.units, width), 0, 0, key);
    m_y += Gap;
}

void WorksheetLayout::newPage()
{
    m_pages.emplace_back();
    m_y = 0;
}

void WorksheetLayout::place(Kind kind, int moment, int index, double width, double height, double keepWith,
                            double left, bool key)
{
    height = std::min(height, usableHeight());
    if (m_y > 0 && m_y + std::max(height, keepWith) > usableHeight())
        newPage();
    m_pages.back().blocks.push_back({kind, moment, index, QRectF(left, m_y, width, height), key});
    m_y += height + Gap;
}

} // namespace worksheet
