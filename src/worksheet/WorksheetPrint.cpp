/*
 * Paints a worksheet on a paged device, or into a PDF held in memory. render() has the content
 * laid out for the device's printable area, then goes through the pages and paints each block in
 * its rectangle; pdf() does the same through a writer on a buffer. The device must have its page
 * layout before render() is called, because the area is read from it at the start. Painting uses
 * the fonts, wrapping flags and padding that the layout measured with, so the lines break where
 * they were expected to.
 */
#include "worksheet/WorksheetPrint.h"

#include "worksheet/WorksheetLayout.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>

#include <algorithm>

namespace worksheet {

namespace {

using Kind = WorksheetLayout::Kind;
// The layout subtracts this padding when it measures cells; another value here would wrap texts
// differently from the height reserved for them.
constexpr double Pad = WorksheetLayout::CellPadding;
const QColor Rule(110, 110, 110);
const QColor HeaderFill(230, 230, 230);
const QColor BoxFill(250, 250, 250);

// A box to write an answer in.
void drawBlank(QPainter& p, const QRectF& cell)
{
    p.save();
    p.setPen(QPen(Rule, 0.5, Qt::DashLine));
    p.setBrush(BoxFill);
    // Drawn half a padding inside the cell, so the dashes do not fall on the table's own lines.
    p.drawRect(cell.adjusted(Pad / 2, Pad / 2, -Pad / 2, -Pad / 2));
    p.restore();
}

void drawTableRow(QPainter& p, const WorksheetLayout& layout, const WorksheetLayout::Block& block, const Table& table,
                  bool answers)
{
    const bool header = block.kind == Kind::TableHeader;
    // A header block has index -1, so the rows may be looked up only for a row block.
    const QStringList& cells = header ? table.headers : table.rows.at(std::size_t(block.index));
    const std::vector<double>& columns = layout.columns(block.moment);
    p.setFont(WorksheetLayout::font(block.kind));
    double x = block.rect.left();
    // Goes by the columns and not by the cells, so a row with too few cells still gets its full
    // grid, with empty texts at the end.
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const QRectF cell(x, block.rect.top(), columns[c], block.rect.height());
        p.setPen(QPen(Rule, 0.5));
        p.setBrush(header ? HeaderFill : QColor(Qt::white));
        p.drawRect(cell);
        const QString text = int(c) < cells.size() ? cells[int(c)] : QString();
        // Headers are printed in both modes, and an answer column gets its box even where the row
        // has no cell for it.
        if (!header && !answers && table.isAnswer(int(c))) {
            drawBlank(p, cell);
        } else {
            p.setPen(Qt::black);
            p.drawText(cell.adjusted(Pad, Pad, -Pad, -Pad), WorksheetLayout::TextFlags, text);
        }
        x += columns[c];
    }
}

void drawReadings(QPainter& p, const WorksheetLayout::Block& block, const Moment& moment, bool answers)
{
    p.setFont(WorksheetLayout::font(block.kind));
    const QFontMetricsF metrics(p.font());
    const double cellWidth = block.rect.width() / WorksheetLayout::ReadingsPerRow;
    for (int k = 0; k < WorksheetLayout::ReadingsPerRow; ++k) {
        // Row 2 starts at reading 2 * 3 + 0 = 6; with 7 readings it draws that one and stops at 7.
        const std::size_t i = std::size_t(block.index * WorksheetLayout::ReadingsPerRow + k);
        if (i >= moment.readings.size())
            break;
        const Reading& reading = moment.readings[i];
        const QRectF cell(block.rect.left() + k * cellWidth, block.rect.top(), cellWidth - Pad, block.rect.height());
        const QString name = WorksheetPrint::tr("%1 :").arg(reading.clock);
        // A long clock name gets at most half of the cell, which leaves the other half for the
        // value or the box to write in.
        const double nameWidth = std::min(metrics.horizontalAdvance(name) + Pad, cell.width() / 2);
        p.setPen(Qt::black);
        p.drawText(QRectF(cell.left(), cell.top(), nameWidth, cell.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   name);
        const QRectF value(cell.left() + nameWidth, cell.top(), cell.width() - nameWidth, cell.height());
        if (answers)
            p.drawText(value, Qt::AlignLeft | Qt::AlignVCenter, reading.value);
        else
            drawBlank(p, value);
    }
}

} // namespace

QPageSize::PageSizeId WorksheetPrint::paperFor(const QLocale& locale)
{
    const QLocale::Territory where = locale.territory();
    const QLocale::Language language = locale.language();
    // Language and territory must both match: Spanish in the United States gets A4.
    const bool letter = (language == QLocale::English && (where == QLocale::UnitedStates || where == QLocale::Canada))
        || (language == QLocale::French && where == QLocale::Canada);
    return letter ? QPageSize::Letter : QPageSize::A4;
}

QPageLayout WorksheetPrint::pageLayout(QPageSize::PageSizeId paper)
{
    return QPageLayout(QPageSize(paper), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
}

double WorksheetPrint::widestColumn()
{
    // With the same margins on both papers the wider sheet decides: Letter leaves about 527 points
    // and A4 about 510.
    double widest = 0;
    for (QPageSize::PageSizeId paper : {QPageSize::A4, QPageSize::Letter})
        widest = std::max(widest, pageLayout(paper).paintRect(QPageLayout::Point).width());
    return widest;
}

bool WorksheetPrint::render(QPagedPaintDevice& device, const Content& content, bool answers)
{
    // In points, the unit of the layout's rectangles and fonts.
    const QSizeF area = device.pageLayout().paintRect(QPageLayout::Point).size();
    const WorksheetLayout layout(content, area);
    QPainter p;
    if (!p.begin(&device))
        return false;
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // One unit a point, whatever the device's resolution.
    const double scale = device.logicalDpiX() / 72.0;
    const int pages = int(layout.pages().size());
    for (int n = 0; n < pages; ++n) {
        // begin() has already opened the first page, so a new one is asked for only between pages.
        if (n > 0)
            device.newPage();
        // The painter keeps its transform from page to page. Without the reset the scales would
        // multiply: at 600 dots per inch the factor is 600 / 72, about 8.33, and page two would be
        // that much too large.
        p.resetTransform();
        p.scale(scale, scale);
        for (const WorksheetLayout::Block& block : layout.pages()[std::size_t(n)].blocks) {
            // Null for the title, the date and the page numbers, whose cases below do not use it.
            const Moment* moment = block.moment >= 0 ? &content.moments.at(std::size_t(block.moment)) : nullptr;
            // Set again for each block, because the one before may have left a grey pen or a
            // filled brush.
            p.setPen(Qt::black);
            p.setBrush(Qt::NoBrush);
            switch (block.kind) {
            case Kind::Title:
                p.setFont(WorksheetLayout::font(block.kind));
                p.drawText(block.rect, WorksheetLayout::TextFlags, content.title);
                break;
            case Kind::Date:
                p.setFont(WorksheetLayout::font(block.kind));
                p.drawText(block.rect, WorksheetLayout::TextFlags, content.date);
                break;
            case Kind::Heading:
                p.setFont(WorksheetLayout::font(block.kind));
                p.drawText(block.rect, WorksheetLayout::TextFlags, moment->heading);
                break;
            case Kind::Picture:
                p.drawImage(block.rect, moment->picture);
                p.setPen(QPen(Rule, 0.5));
                p.drawRect(block.rect);
                break;
            case Kind::Readings:
                drawReadings(p, block, *moment, answers);
                break;
            case Kind::Comment:
                p.setFont(WorksheetLayout::font(block.kind));
                p.drawText(block.rect, WorksheetLayout::TextFlags, layout.commentLines(block.moment).at(block.index));
                break;
            case Kind::Diagram: {
                // An empty blank diagram means that the full one shows no answers, so it serves
                // both modes.
                QSvgRenderer diagram(!answers && !moment->blankDiagramSvg.isEmpty() ? moment->blankDiagramSvg
                                                                                     : moment->diagramSvg);
                // The clip holds back anything drawn beyond the view box; restoring removes it
                // before the next block.
                p.save();
                p.setClipRect(block.rect);
                diagram.render(&p, block.rect);
                p.restore();
                break;
            }
            case Kind::TableHeader:
            case Kind::TableRow:
                drawTableRow(p, layout, block, moment->table, answers);
                break;
            case Kind::Units:
                p.setFont(WorksheetLayout::font(block.kind));
                p.drawText(block.rect, WorksheetLayout::TextFlags, content.units);
                break;
            case Kind::PageNumber:
                p.setFont(WorksheetLayout::font(block.kind));
                p.drawText(block.rect, Qt::AlignHCenter | Qt::AlignVCenter, WorksheetLayout::pageNumberText(n + 1, pages));
                break;
            }
        }
    }
    return p.end();
}

QByteArray WorksheetPrint::pdf(const Content& content, bool answers, QPageSize::PageSizeId paper)
{
    QByteArray data;
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::WriteOnly))
        return QByteArray();
    {
        // The inner block ends the writer's life before the bytes it wrote to are returned.
        QPdfWriter writer(&buffer);
        // render() derives its scale from this resolution, so changing it alters the fineness of
        // positions but not the size of the print.
        writer.setResolution(600);
        // Must come before render(), which reads the printable area from the writer.
        writer.setPageLayout(pageLayout(paper));
        writer.setTitle(content.title);
        writer.setCreator(QStringLiteral("KESTRAVO"));
        if (!render(writer, content, answers))
            return QByteArray();
    }
    return data;
}

} // namespace worksheet
