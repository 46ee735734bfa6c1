#pragma once
// Draws a worksheet, page by page as WorksheetLayout places it, on any paged
// device: a printer, or a PDF writer for a file. Texts are drawn as text
// (selectable, searchable), the diagrams as vectors, the pictures as they
// were made (fine enough to print). Without the answers, the tables' answer
// cells and the clocks' readings are empty boxes to fill in.

#include "worksheet/Worksheet.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>

class QPagedPaintDevice;

namespace worksheet {

class WorksheetPrint {
    Q_DECLARE_TR_FUNCTIONS(WorksheetPrint)

public:
    // Draws on the device's pages in its printable area; false when the
    // device cannot be painted on.
    static bool render(QPagedPaintDevice& device, const Content& content, bool answers);
    // The worksheet as a PDF document; empty when it could not be made.
    static QByteArray pdf(const Content& content, bool answers, QPageSize::PageSizeId paper);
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
