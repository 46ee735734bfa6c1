#pragma once
// Draws a worksheet, page by page as WorksheetLayout places it, on any paged
// device: a printer, or a PDF writer for a file. Texts are drawn as text
// (selectable, searchable), the diagram as vectors clipped to its frame, the
// pictures as they were made (fine enough to print) with their readings
// covered by empty boxes, and, saving ink, their sky and ground as light
// tints. The table's answer cells are empty boxes to fill in; with the
// answers, the key at the end fills them.

#include "worksheet/Worksheet.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>

class QPagedPaintDevice;
class QPainter;

namespace worksheet {

class WorksheetLayout;

class WorksheetPrint {
    Q_DECLARE_TR_FUNCTIONS(WorksheetPrint)

public:
    // Draws on the device's pages in its printable area; false when the
    // device cannot be painted on.
    static bool render(QPagedPaintDevice& device, const Content& content, const Options& options);
    // Draws page `page` (from 0) of `layout`, made for `content`, with
    // `painter` in points, the printable area's corner at (0, 0): for a
    // preview that draws only the pages it shows.
    static void renderPage(QPainter& painter, const WorksheetLayout& layout, const Content& content, int page);
    // The worksheet as a PDF document, titled and in the sheet's language;
    // empty when it could not be made.
    static QByteArray pdf(const Content& content, const Options& options, QPageSize::PageSizeId paper);
    // A moment's picture as the sheet prints it: its readings covered, and
    // with ink saved, its sky and ground made light.
    static QImage picture(const Moment& moment, const Options& options);
    // The picture with the colours that fill most of a row (a sky's bands, a
    // ground) made light tints of themselves; the rest as it was.
    static QImage savingInk(const QImage& picture);
    // The paper of the place: Letter for English in the United States and
    // Canada and for French in Canada, A4 elsewhere.
    static QPageSize::PageSizeId paperFor(const QLocale& locale);
    // The paper with the worksheet's margins.
    static QPageLayout pageLayout(QPageSize::PageSizeId paper);
    // The widest printable column of the papers offered, in points: the
    // width pictures are drawn for at the print resolution.
    static double widestColumn();
};

} // namespace worksheet
