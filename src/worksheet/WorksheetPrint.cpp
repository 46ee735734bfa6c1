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
#include <unordered_map>
#include <unordered_set>

namespace worksheet {

namespace {

using Kind = WorksheetLayout::Kind;
constexpr double Pad = WorksheetLayout::CellPadding;
const QColor Rule(90, 90, 90);
const QColor HeaderFill(235, 235, 235);

// A box to write an answer in.
void drawBlank(QPainter& p, const QRectF& cell)
{
    p.save();
    p.setPen(QPen(Rule, 0.6, Qt::DashLine));
    p.setBrush(Qt::white);
    p.drawRect(cell.adjusted(Pad / 2, Pad / 2, -Pad / 2, -Pad / 2));
    p.restore();
}

void drawTableRow(QPainter& p, const WorksheetLayout& layout, const WorksheetLayout::Block& block, const Table& table)
{
    const bool header = block.kind == Kind::TableHeader;
    const int row = header ? -1 : block.index;
    const std::vector<double>& columns = layout.columns();
    p.setFont(layout.tableFont(header));
    double x = block.rect.left();
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const QRectF cell(x, block.rect.top(), columns[c], block.rect.height());
        p.setPen(QPen(Rule, 0.5));
        p.setBrush(header ? HeaderFill : QColor(Qt::white));
        p.drawRect(cell);
        if (!header && !block.key && table.isAnswer(int(c))) {
            drawBlank(p, cell);
        } else {
            p.setPen(Qt::black);
            // Numbers on one line; names and headers wrapped at their spaces
            // where the layout made them too narrow for one.
            const int flags = c == 0 || header ? WorksheetLayout::TextFlags : int(Qt::AlignLeft | Qt::AlignTop);
            p.drawText(cell.adjusted(Pad, Pad, -Pad, -Pad), flags, layout.cell(row, int(c)));
        }
        x += columns[c];
    }
}

void drawReadings(QPainter& p, const WorksheetLayout& layout, const WorksheetLayout::Block& block,
                  const Moment& moment)
{
    p.setFont(WorksheetLayout::font(block.kind));
    const QFontMetricsF metrics(p.font());
    const int perRow = layout.readingsPerRow();
    const double cellWidth = block.rect.width() / perRow;
    for (int k = 0; k < perRow; ++k) {
        const std::size_t i = std::size_t(block.index * perRow + k);
        if (i >= moment.readings.size())
            break;
        const WorksheetLayout::Asked asked = layout.asked(moment.readings[i]);
        const QRectF cell(block.rect.left() + k * cellWidth, block.rect.top(), cellWidth - 2 * Pad,
                          block.rect.height());
        const double before = std::min(metrics.horizontalAdvance(asked.before) + Pad, cell.width() / 2);
        const double after = metrics.horizontalAdvance(asked.after) + Pad;
        const double box = std::min(WorksheetLayout::ReadingBoxWidth, cell.width() - before - after);
        p.setPen(Qt::black);
        p.drawText(QRectF(cell.left(), cell.top(), before, cell.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   asked.before);
        drawBlank(p, QRectF(cell.left() + before, cell.top(), box, cell.height()));
        p.drawText(QRectF(cell.left() + before + box + Pad / 2, cell.top(), after, cell.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, asked.after);
    }
}

QString pageText(const WorksheetLayout& layout, const Content& content, const WorksheetLayout::Block& block)
{
    switch (block.kind) {
    case Kind::Title:
        return content.title;
    case Kind::Date:
        return content.date;
    case Kind::Section:
        return WorksheetLayout::sectionText(block.index);
    case Kind::Situation:
        return layout.situationLines().at(block.index);
    case Kind::Heading:
        return content.moments.at(std::size_t(block.moment)).heading;
    case Kind::Comment:
        return layout.commentLines(block.moment).at(block.index);
    case Kind::Units:
        return content.units;
    case Kind::KeyLine:
        return layout.keyLines().at(block.index);
    default:
        return QString();
    }
}

QByteArray xmp(const Content& content)
{
    const QString title = content.title.toHtmlEscaped();
    const QString language = content.language.isEmpty() ? QStringLiteral("fr") : content.language.toHtmlEscaped();
    return QStringLiteral(
               "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>"
               "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
               "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/' "
               "xmlns:pdf='http://ns.adobe.com/pdf/1.3/'>"
               "<dc:title><rdf:Alt><rdf:li xml:lang='%2'>%1</rdf:li></rdf:Alt></dc:title>"
               "<dc:language><rdf:Bag><rdf:li>%2</rdf:li></rdf:Bag></dc:language>"
               "<dc:format>application/pdf</dc:format><pdf:Producer>KESTRAVO</pdf:Producer>"
               "</rdf:Description></rdf:RDF></x:xmpmeta><?xpacket end='w'?>")
        .arg(title, language)
        .toUtf8();
}

} // namespace

QImage WorksheetPrint::savingInk(const QImage& source)
{
    QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int w = image.width(), h = image.height();
    if (w == 0 || h == 0)
        return image;
    // A row's colour: one that fills at least half of it.
    std::unordered_set<QRgb> filling;
    std::unordered_map<QRgb, int> counts;
    for (int y = 0; y < h; y += 2) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        counts.clear();
        for (int x = 0; x < w; x += 4)
            ++counts[line[x] & 0xffffff];
        for (const auto& [colour, count] : counts)
            if (count * 4 * 2 >= w)
                filling.insert(colour);
    }
    std::unordered_map<QRgb, QRgb> tints;
    for (QRgb colour : filling) {
        const int r = qRed(colour), g = qGreen(colour), b = qBlue(colour);
        // White stays; black and greys (the lines' colours) too.
        if (std::max({r, g, b}) - std::min({r, g, b}) < 12)
            continue;
        auto light = [](int c) { return c + (255 - c) * 4 / 5; };
        tints[colour] = qRgb(light(r), light(g), light(b));
    }
    if (tints.empty())
        return image;
    for (int y = 0; y < h; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        QRgb last = 0, lastTint = 0;
        bool lastFound = false;
        for (int x = 0; x < w; ++x) {
            const QRgb colour = line[x] & 0xffffff;
            if (colour != last || x == 0) {
                const auto it = tints.find(colour);
                lastFound = it != tints.end();
                lastTint = lastFound ? it->second : 0;
                last = colour;
            }
            if (lastFound)
                line[x] = 0xff000000 | lastTint;
        }
    }
    return image;
}

QImage WorksheetPrint::picture(const Moment& moment, const Options& options)
{
    if (moment.picture.isNull())
        return QImage();
    QImage image = options.inkSaving ? savingInk(moment.picture) : moment.picture.convertToFormat(QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    for (const Moment::Box& box : moment.readingBoxes) {
        const double line = std::max(1.0, image.width() / 800.0);
        if (box.round) {
            p.setPen(QPen(Qt::black, line));
            p.setBrush(Qt::white);
            p.drawEllipse(box.rect);
            continue;
        }
        p.setPen(QPen(Qt::black, line, Qt::DashLine));
        p.setBrush(Qt::white);
        p.drawRect(box.rect);
        if (!box.asked.isEmpty()) {
            QFont font(QStringLiteral("Liberation Sans"));
            font.setPixelSize(std::max(6, int(box.rect.height() * 0.6)));
            const double wide = QFontMetricsF(font).horizontalAdvance(box.asked);
            if (wide > box.rect.width() * 0.95)
                font.setPixelSize(std::max(4, int(font.pixelSize() * box.rect.width() * 0.95 / wide)));
            p.setFont(font);
            p.setPen(Qt::black);
            p.drawText(box.rect, Qt::AlignCenter, box.asked);
        }
    }
    return image;
}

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

bool WorksheetPrint::render(QPagedPaintDevice& device, const Content& content, const Options& options)
{
    const QSizeF area = device.pageLayout().paintRect(QPageLayout::Point).size();
    const WorksheetLayout layout(content, area, options);
    QPainter p;
    if (!p.begin(&device))
        return false;
    // One unit a point, whatever the device's resolution.
    const double scale = device.logicalDpiX() / 72.0;
    const int pages = int(layout.pages().size());
    for (int n = 0; n < pages; ++n) {
        if (n > 0)
            device.newPage();
        p.resetTransform();
        p.scale(scale, scale);
        renderPage(p, layout, content, n);
    }
    return p.end();
}

void WorksheetPrint::renderPage(QPainter& p, const WorksheetLayout& layout, const Content& content, int n)
{
    const int pages = int(layout.pages().size());
    if (n < 0 || n >= pages)
        return;
    const Options& options = layout.options();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const WorksheetLayout::Block& block : layout.pages()[std::size_t(n)].blocks) {
        const Moment* moment = block.moment >= 0 ? &content.moments.at(std::size_t(block.moment)) : nullptr;
        p.setPen(Qt::black);
        p.setBrush(Qt::NoBrush);
        switch (block.kind) {
        case Kind::Picture:
            p.drawImage(block.rect, picture(*moment, options));
            p.setPen(QPen(Rule, 0.5));
            p.drawRect(block.rect);
            break;
        case Kind::Readings:
            drawReadings(p, layout, block, *moment);
            break;
        case Kind::Diagram: {
            QSvgRenderer diagram(content.diagramSvg);
            p.save();
            p.setClipRect(block.rect);
            diagram.render(&p, block.rect);
            p.restore();
            p.setPen(QPen(Rule, 0.5));
            p.drawRect(block.rect);
            break;
        }
        case Kind::TableHeader:
        case Kind::TableRow:
            drawTableRow(p, layout, block, content.table);
            break;
        case Kind::Question: {
            p.setFont(WorksheetLayout::font(block.kind));
            const QString text = layout.questionText(block.index);
            const double h = textHeight(p.font(), text, block.rect.width());
            p.drawText(QRectF(block.rect.left(), block.rect.top(), block.rect.width(), h),
                       WorksheetLayout::TextFlags, text);
            drawBlank(p, QRectF(block.rect.left(), block.rect.top() + h, block.rect.width(),
                                WorksheetLayout::AnswerBoxHeight));
            break;
        }
        case Kind::PageNumber:
            p.setFont(WorksheetLayout::font(block.kind));
            p.drawText(block.rect, Qt::AlignHCenter | Qt::AlignVCenter, WorksheetLayout::pageNumberText(n + 1, pages));
            break;
        default:
            p.setFont(WorksheetLayout::font(block.kind));
            p.drawText(block.rect, WorksheetLayout::TextFlags, pageText(layout, content, block));
            break;
        }
    }
    p.restore();
}

QByteArray WorksheetPrint::pdf(const Content& content, const Options& options, QPageSize::PageSizeId paper)
{
    QByteArray data;
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::WriteOnly))
        return QByteArray();
    {
        QPdfWriter writer(&buffer);
        writer.setPdfVersion(QPagedPaintDevice::PdfVersion_1_6);
        writer.setResolution(600);
        writer.setPageLayout(pageLayout(paper));
        writer.setTitle(content.title);
        writer.setCreator(QStringLiteral("KESTRAVO"));
        writer.setDocumentXmpMetadata(xmp(content));
        if (!render(writer, content, options))
            return QByteArray();
    }
    return data;
}

} // namespace worksheet
