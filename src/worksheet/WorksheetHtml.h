#pragma once
// A worksheet as one self-contained HTML file, for a screen reader or a
// school's learning platform: the same sheet as the PDF, in reading order,
// with headings, the table as a real table with header cells, and the
// pictures and the diagram as embedded images (data: addresses, nothing
// fetched from elsewhere) whose text alternatives say what each shows, and
// its readings only with the answers. Answers are asked as "…"; with the
// answers, the key follows under its own heading.

#include "worksheet/Worksheet.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QPageSize>
#include <QString>

namespace worksheet {

class WorksheetHtml {
    Q_DECLARE_TR_FUNCTIONS(WorksheetHtml)

public:
    static QByteArray html(const Content& content, const Options& options);
    // The width the pictures are embedded at, in pixels.
    static constexpr int PictureWidth = 1100;
    // A file's name asks for HTML: it ends in .html or .htm.
    static bool isHtml(const QString& path);
};

// The sheet as the file `path` is to hold it: HTML for an HTML name
// (WorksheetHtml::isHtml), else a PDF on `paper`.
QByteArray sheetBytes(const Content& content, const Options& options, QPageSize::PageSizeId paper,
                      const QString& path);

} // namespace worksheet
