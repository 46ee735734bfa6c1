#pragma once
// kestravo --lab NAME|FILE --print-events: the scenario's events table as
// tab-separated text on the standard output, with no window and no display,
// so a teacher can prepare an answer key or check a scenario in a script.

#include <QString>

namespace LaboratoryEvents {

// The table in `language` ("fr" or "en"): its text, or the reader's message
// naming the fault.
struct Answer {
    QString text;
    QString error;
};
Answer table(const QString& nameOrFile, const QString& language);

// Prints table() where it belongs: 0 with the table on the standard output,
// 2 with the message on the error output. Needs a QCoreApplication.
int print(const QString& nameOrFile);

} // namespace LaboratoryEvents
