/*
 * Measures a worksheet's blocks and stacks them down the pages, keeping a rectangle for each. The
 * constructor does all the work: it sizes titles, pictures, readings, comments and diagrams in
 * reading order and gives them to place(), while layTable() does so for a table's rows. They share
 * m_y, the top of the next block on the last page, which place() moves down and newPage() sets
 * back to 0. The content is held by reference, so it must outlive the layout.
 */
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
    case Kind::Heading:
        return makeFont(13, true);
    case Kind::Comment:
        return makeFont(11);
    case Kind::TableHeader:
        return makeFont(8, true);
    case Kind::TableRow:
        return makeFont(8);
    case Kind::Units:
        return makeFont(8, false, true);
    // Date, Readings and PageNumber take this size.
    default:
        return makeFont(10);
    }
}

QString WorksheetLayout::pageNumberText(int page, int pages)
{
    return tr("Page %1 sur %2").arg(page).arg(pages);
}

QStringList WorksheetLayout::commentLines(int moment) const
{
    // Block indexes count the lines left after the empty ones are removed: "a", "", "b" gives "b"
    // index 1. Whoever draws a Comment block must therefore take its line from here and not split
    // the comment again.
    QStringList lines = m_content.moments.at(std::size_t(moment)).comment.split(QLatin1Char('\n'));
    lines.removeAll(QString());
    return lines;
}

WorksheetLayout::WorksheetLayout(const Content& content, const QSizeF& area)
    : m_area(area)
    , m_content(content)
{
    const double width = area.width();
    m_pages.emplace_back();
    place(Kind::Title, -1, -1, width, textHeight(font(Kind::Title), content.title, width));
    if (!content.date.isEmpty())
        place(Kind::Date, -1, -1, width, textHeight(font(Kind::Date), content.date, width));
    m_y += Gap;

    m_columns.resize(content.moments.size());
    for (std::size_t m = 0; m < content.moments.size(); ++m) {
        const Moment& moment = content.moments[m];
        const int i = int(m);
        const double heading = textHeight(font(Kind::Heading), moment.heading, width);
        double pictureHeight = 0, pictureWidth = 0;
        if (!moment.picture.isNull()) {
            pictureWidth = width;
            pictureHeight = width * moment.picture.height() / moment.picture.width();
            // The room left on an empty page under the heading, so that both can stay together.
            // With 700 points of room, a picture 500 wide and 1000 high is drawn 350 by 700.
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

        // Rounded up: 7 readings at 3 a row give (7 + 2) / 3 = 3 rows, and no readings give 0.
        const int readingRows = (int(moment.readings.size()) + ReadingsPerRow - 1) / ReadingsPerRow;
        const double readingHeight = QFontMetricsF(font(Kind::Readings)).height() + 2 * CellPadding + 2;
        for (int r = 0; r < readingRows; ++r)
            place(Kind::Readings, i, r, width, readingHeight);

        const QStringList lines = commentLines(i);
        for (int l = 0; l < lines.size(); ++l)
            place(Kind::Comment, i, l, width, textHeight(font(Kind::Comment), lines[l], width));

        // The full diagram alone sets the shape of the block, even where the blank one is drawn in
        // it.
        const double aspect = aspectOf(moment.diagramSvg);
        if (aspect > 0) {
            // Four fifths of the column, unless the height is the limit: with 700 points usable,
            // an aspect of 0.5 and a width of 400, the height of 800 becomes 700 and the width
            // 350.
            double w = width * 0.8, h = w / aspect;
            if (h > usableHeight()) {
                h = usableHeight();
                w = h * aspect;
            }
            place(Kind::Diagram, i, -1, w, h, 0, (width - w) / 2);
        }
        if (!moment.table.empty())
            layTable(i, moment.table);
        m_y += Gap;
    }

    // The page numbers, at the foot of every page.
    for (Page& page : m_pages)
        page.blocks.push_back({Kind::PageNumber, -1, -1,
                               QRectF(0, area.height() - FooterHeight + 4, width, FooterHeight - 4)});
}

void WorksheetLayout::layTable(int moment, const Table& table)
{
    const double width = m_area.width();
    const QFont headerFont = font(Kind::TableHeader), cellFont = font(Kind::TableRow);
    const int columnCount = int(table.headers.size());
    std::vector<double> natural(std::size_t(columnCount), 0);
    for (int c = 0; c < columnCount; ++c) {
        double widest = textWidth(headerFont, table.headers[c]);
        for (const QStringList& row : table.rows)
            if (c < row.size())
                widest = std::max(widest, textWidth(cellFont, row[c]));
        // The minimum keeps a column of very short texts wide enough, and makes the sum below
        // positive for a table with at least one column.
        natural[std::size_t(c)] = std::max(widest, 24.0) + 2 * CellPadding;
    }
    double sum = 0;
    for (double w : natural)
        sum += w;
    // Filled before any row is measured, since rowHeight() wraps each cell in its final column
    // width.
    std::vector<double>& columns = m_columns[std::size_t(moment)];
    columns.clear();
    // Natural widths of 30 and 90 in a column of 480 become 120 and 360, so the table spans the
    // full width whether its texts are short or long.
    for (double w : natural)
        columns.push_back(w * width / sum); // fitted to the column; a wide text wraps

    auto rowHeight = [&](const QStringList& cells, const QFont& font) {
        double tallest = 0;
        for (int c = 0; c < columnCount && c < cells.size(); ++c)
            tallest = std::max(tallest, textHeight(font, cells[c], columns[std::size_t(c)] - 2 * CellPadding));
        // At most half a page, so that a header and a row fit together on an empty page.
        return std::min(tallest + 2 * CellPadding, usableHeight() / 2);
    };
    const double header = rowHeight(table.headers, headerFont);
    const double first = table.rows.empty() ? 0 : rowHeight(table.rows.front(), cellFont);
    place(Kind::TableHeader, moment, -1, width, header, header + first);
    m_y -= Gap; // rows follow the header without a gap
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const double h = rowHeight(table.rows[r], cellFont);
        // Tested here and not left to place(), which would start the new page without repeating
        // the header. After the break both fit, so place() does not break again between them.
        if (m_y + h > usableHeight()) {
            newPage();
            place(Kind::TableHeader, moment, -1, width, header);
            m_y -= Gap;
        }
        place(Kind::TableRow, moment, int(r), width, h);
        m_y -= Gap;
    }
    // Gives back the gap taken off after the last row, or after the header when there are no rows.
    m_y += Gap;
    if (!m_content.units.isEmpty())
        place(Kind::Units, moment, -1, width, textHeight(font(Kind::Units), m_content.units, width));
}

void WorksheetLayout::newPage()
{
    m_pages.emplace_back();
    m_y = 0;
}

void WorksheetLayout::place(Kind kind, int moment, int index, double width, double height, double keepWith,
                            double left)
{
    // keepWith is measured from the block's own top and includes its height. A block at the top of
    // a page is placed there whatever it asks for, which prevents empty pages.
    height = std::min(height, usableHeight());
    if (m_y > 0 && m_y + std::max(height, keepWith) > usableHeight())
        newPage();
    m_pages.back().blocks.push_back({kind, moment, index, QRectF(left, m_y, width, height)});
    m_y += height + Gap;
}

} // namespace worksheet
