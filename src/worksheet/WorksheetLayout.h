#pragma once
// How a worksheet falls into pages: a rectangle for every block (title,
// headings, pictures, readings, comment lines, diagrams, table rows, page
// numbers) inside the printable area, in points, its top-left corner at
// (0, 0). A block never crosses a page break: what does not fit goes whole to
// the next page, a heading goes with the picture under it, a table's header
// with its first row and again at the top of a page where its rows go on.
// A picture or diagram taller than a page is drawn smaller to fit it; a text
// taller than a page (a few hundred lines in one paragraph) is cut at the
// page's foot.

#include "worksheet/Worksheet.h"

#include <QCoreApplication>
#include <QFont>
#include <QRectF>
#include <QSizeF>

#include <vector>

namespace worksheet {

class WorksheetLayout {
    Q_DECLARE_TR_FUNCTIONS(WorksheetLayout)

public:
    enum class Kind { Title, Date, Heading, Picture, Readings, Comment, Diagram, TableHeader, TableRow, Units, PageNumber };
    struct Block {
        Kind kind;
        int moment = -1; // the moment it belongs to, -1 for the title and page numbers
        int index = -1;  // the comment line, readings row or table row
        QRectF rect;
    };
    struct Page {
        std::vector<Block> blocks;
    };

    // `area` is the printable area's size in points.
    WorksheetLayout(const Content& content, const QSizeF& area);

    const std::vector<Page>& pages() const { return m_pages; }
    QSizeF area() const { return m_area; }
    // The width of each column of a moment's table.
    const std::vector<double>& columns(int moment) const { return m_columns.at(std::size_t(moment)); }
    // The lines of a moment's comment, a block each.
    QStringList commentLines(int moment) const;

    // Fonts sized in pixels, one pixel a point: the painter draws in points.
    static QFont font(Kind kind);
    // How a table cell's and a comment's text are wrapped.
    static constexpr int TextFlags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;
    static constexpr double CellPadding = 3;
    static constexpr double Gap = 6;
    static constexpr double FooterHeight = 18;
    static constexpr int ReadingsPerRow = 3;
    // The widest a picture is printed: the column.
    double pictureWidth() const { return m_area.width(); }
    static QString pageNumberText(int page, int pages);

private:
    void place(Kind kind, int moment, int index, double width, double height, double keepWith = 0,
               double left = 0);
    void newPage();
    void layTable(int moment, const Table& table);
    double usableHeight() const { return m_area.height() - FooterHeight; }

    QSizeF m_area;
    const Content& m_content;
    std::vector<Page> m_pages;
    std::vector<std::vector<double>> m_columns;
    double m_y = 0;
};

// The height of `text` wrapped in `width` with `font`, in points.
double textHeight(const QFont& font, const QString& text, double width);

} // namespace worksheet
