#pragma once
// How a worksheet falls into pages: a rectangle for every block (title,
// situation, headings, pictures, readings, comment lines, the diagram, table
// rows, questions, the key's lines, page numbers) inside the printable area,
// in points, its top-left corner at (0, 0). A block never crosses a page
// break: what does not fit goes whole to the next page, a heading goes with
// the picture under it, a table's header with its first row and again at
// the top of a page where its rows go on. The key starts on a page of its
// own, so the pages before it can be printed alone. A table's columns are as
// wide as their widest number and header (the event's names wrap, and the
// table's font is made smaller where that is not enough); a picture or
// diagram taller than a page is drawn smaller to fit it.

#include "worksheet/NumberFormat.h"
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
    enum class Kind {
        Title, Date, Section, Situation, Heading, Picture, Readings, Comment, Diagram, TableHeader, TableRow, Units,
        Question, KeyLine, PageNumber
    };
    enum Section { SituationSection, DiagramSection, TableSection, QuestionSection, KeySection };
    struct Block {
        Kind kind;
        int moment = -1; // the moment it belongs to, else -1
        int index = -1;  // the line, readings row, table row, question or section
        QRectF rect;
        bool key = false; // in the answer key
    };
    struct Page {
        std::vector<Block> blocks;
    };

    // `area` is the printable area's size in points.
    WorksheetLayout(const Content& content, const QSizeF& area, const Options& options = Options());

    const std::vector<Page>& pages() const { return m_pages; }
    QSizeF area() const { return m_area; }
    const Options& options() const { return m_options; }
    const NumberFormat& numbers() const { return m_numbers; }
    // The page the key starts on, counted from 0; -1 without the answers.
    int keyPage() const { return m_keyPage; }
    // The width of each column of the table.
    const std::vector<double>& columns() const { return m_columns; }
    // The table's cells and headers as printed: numbers as chosen.
    QString cell(int row, int column) const;
    QFont tableFont(bool header) const;
    // The lines of the situation and of a moment's comment, a block each.
    QStringList situationLines() const;
    QStringList commentLines(int moment) const;
    // A reading's label as the sheet asks it ("Horloge A : … s", "x/c = … s"):
    // before the box, and after it (the unit).
    struct Asked {
        QString before, after, value;
    };
    Asked asked(const Reading& reading) const;
    QString questionText(int question) const;
    const QStringList& keyLines() const { return m_keyLines; }

    static QString sectionText(int section);
    // Fonts sized in pixels, one pixel a point: the painter draws in points.
    static QFont font(Kind kind);
    // How a comment's text and an event's name are wrapped.
    static constexpr int TextFlags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;
    static constexpr double CellPadding = 3;
    static constexpr double Gap = 6;
    static constexpr double FooterHeight = 18;
    static constexpr double AnswerBoxHeight = 24;
    // Readings side by side on a row: three where every label leaves room
    // for its box, else two.
    int readingsPerRow() const { return m_readingsPerRow; }
    static constexpr double ReadingBoxWidth = 70;
    static QString pageNumberText(int page, int pages);

private:
    void place(Kind kind, int moment, int index, double width, double height, double keepWith = 0,
               double left = 0, bool key = false);
    void newPage();
    void fitColumns();
    void layTable(bool key);
    void layKey();
    double usableHeight() const { return m_area.height() - FooterHeight; }

    QSizeF m_area;
    const Content& m_content;
    Options m_options;
    NumberFormat m_numbers;
    std::vector<Page> m_pages;
    std::vector<double> m_columns;
    int m_tablePixels = 8;
    int m_keyPage = -1;
    int m_readingsPerRow = 2;
    QStringList m_keyLines;
    double m_y = 0;
};

// The height of `text` wrapped in `width` with `font`, in points.
double textHeight(const QFont& font, const QString& text, double width);

} // namespace worksheet
