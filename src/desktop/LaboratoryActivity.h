#pragma once
// kestravo --lab NAME|FILE --print-activity: the answer key of the scenario's
// activity as tab-separated text, one step a line (its number, question,
// kind, right answer and tolerance, numbers as --print-events writes them),
// at the values --set gives; and kestravo --class-summary FOLDER [--csv
// FILE] [--pdf FILE]: what the class answered, from a folder of results
// files, as CSV or as a PDF of one table. The key and the CSV need no
// display; the PDF is laid out on the offscreen platform.

#include "laboratory/ScenarioReader.h"

#include <QByteArray>
#include <QString>

namespace LaboratoryActivity {

struct Answer {
    QString text;
    QString error;
    QString warnings; // the results files left out, one a line
    QByteArray pdf;   // classSummaryPdf()'s document
};

// The key in `language` ("fr" or "en"); without an activity, an error.
Answer key(const QString& nameOrFile, const QString& language, const laboratory::QuantityValues& values = {});

// The summary of the folder's results as CSV in `language`; the files left
// out in `warnings`; an error when the folder cannot be read or holds no
// results file.
Answer classSummary(const QString& folder, const QString& language);

// Prints key() where it belongs: 0 with the key on the standard output, 2
// with the message on the error output. Needs a QCoreApplication.
int printKey(const QString& nameOrFile, const laboratory::QuantityValues& values = {});
// The summary of the folder's results as a PDF in `language`: its title,
// the activity, the number of students, then the table of classSummary(); the
// files left out listed at the end; in `pdf`. Needs a QGuiApplication.
Answer classSummaryPdf(const QString& folder, const QString& language);

// Prints the summary on the standard output, or writes it to `csvFile`
// and/or, as a PDF, to `pdfFile` (both through the handouts' writer); the
// files left out on the error output. 0, or 2 with the message.
int printClassSummary(const QString& folder, const QString& csvFile, const QString& pdfFile = QString());

} // namespace LaboratoryActivity
