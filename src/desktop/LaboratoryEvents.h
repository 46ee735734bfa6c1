#pragma once
// kestravo --lab NAME|FILE --print-events: the scenario's events table as
// tab-separated text on the standard output, with no window and no display,
// so a teacher can prepare an answer key or check a scenario in a script;
// --set NAME=VALUE gives its quantities other values first, and
// --print-quantities lists them instead of the events.

#include "laboratory/ScenarioReader.h"

#include <QString>

namespace LaboratoryEvents {

// The table in `language` ("fr" or "en"): its text, or the reader's message
// naming the fault.
struct Answer {
    QString text;
    QString error;
};
Answer table(const QString& nameOrFile, const QString& language, const laboratory::QuantityValues& values = {});

// The scenario's quantities, one a line after a header: name, value, unit,
// least and greatest value, label, tab-separated, numbers with a point.
Answer quantities(const QString& nameOrFile, const QString& language, const laboratory::QuantityValues& values = {});

// Prints table() (or quantities()) where it belongs: 0 with the table on the
// standard output, 2 with the message on the error output. Needs a
// QCoreApplication.
int print(const QString& nameOrFile, const laboratory::QuantityValues& values = {}, bool quantitiesOnly = false);

// What a terminal option answers: its error on the error output and status
// 2, else its text on the standard output, in UTF-8 whatever the locale
// (it goes to files and spreadsheets), and status 0.
int answerOnTerminal(const QString& text, const QString& error);

} // namespace LaboratoryEvents
