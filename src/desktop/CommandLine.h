#pragma once
// The program's command line: --help, --version, --lang fr|en, --lesson N,
// --fullscreen, --lab NAME|FILE (or a FILE.kestravo alone), --set NAME=VALUE
// (repeatable), --print-events, --print-quantities, --print-activity,
// --class-summary FOLDER [--csv FILE] [--pdf FILE] and --worksheet FILE.pdf
// [--answers]. It is read before any window exists, so --help, --version
// and a mistake answer on the terminal and end the program without a display.
//
// Qt's own window-system options (-platform, -style, -qwindowgeometry...) are
// let through untouched: the QApplication created afterwards reads them.

#include "laboratory/ScenarioReader.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class CommandLine {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)

public:
    // The lessons --lesson can start, numbered in the order of the "Sujets" menu.
    static constexpr int LessonCount = 6;

    // Reads the arguments, the program's name first (as in argv).
    explicit CommandLine(const QStringList& arguments);

    // False when the program should end at once, printing message() (on the
    // standard output for --help and --version, on the error output for a
    // mistake) and returning exitCode().
    bool runs() const { return m_runs; }
    int exitCode() const { return m_exitCode; }
    QString message() const { return m_message; }
    bool messageIsError() const { return m_exitCode != 0; }

    // "fr", "en", or empty when the command line names no language.
    QString language() const { return m_language; }
    // 1 to LessonCount, or 0 when no lesson is asked for.
    int lesson() const { return m_lesson; }
    bool fullScreen() const { return m_fullScreen; }
    // The laboratory scenario to open: a built-in scenario's name or a file,
    // or empty.
    QString laboratory() const { return m_laboratory; }
    // Print the scenario's events table instead of opening a window.
    bool printEvents() const { return m_printEvents; }
    // --print-activity: the answer key of the scenario's activity.
    bool printActivity() const { return m_printActivity; }
    // --class-summary FOLDER [--csv FILE] [--pdf FILE]: empty without it.
    const QString& classSummary() const { return m_classSummary; }
    const QString& csv() const { return m_csv; }
    const QString& pdf() const { return m_pdf; }
    // Print the scenario's quantities and their limits instead.
    bool printQuantities() const { return m_printQuantities; }
    // The values --set gives the scenario's quantities, in the order given
    // (a name given twice: the last value counts).
    const laboratory::QuantityValues& quantityValues() const { return m_values; }
    // The PDF file (or HTML file, for a .html name) to write the worksheet
    // of the lesson or scenario to, instead of opening a window; empty when
    // not asked for.
    QString worksheet() const { return m_worksheet; }
    // The file is to hold the worksheet's content as data (--worksheet-data),
    // not a PDF: how the windows have a lesson played in a process apart.
    bool worksheetData() const { return m_worksheetData; }
    // The worksheet ends with the answer key.
    bool answers() const { return m_answers; }
    // Its numbers' decimals (--decimals, 2 unless told), exact fractions
    // (--fractions), full colours rather than saving ink (--full-colour).
    int decimals() const { return m_decimals; }
    bool fractions() const { return m_fractions; }
    bool fullColour() const { return m_fullColour; }

    // Prints the message where it belongs.
    void printMessage() const;

    QString helpText() const;
    // "v = 0,8 c (vitesse de la fusée), de 0,1 c à 0,99 c": a quantity, its
    // value and its limits, numbers with a point as --set takes them.
    static QString quantityLine(const laboratory::Quantity& q, laboratory::Units units, laboratory::Language language);
    static QString versionText();

private:
    void fail(const QString& why);

    QString m_program;
    bool m_runs = true;
    int m_exitCode = 0;
    QString m_message;
    QString m_language;
    int m_lesson = 0;
    bool m_fullScreen = false;
    QString m_laboratory;
    bool m_printEvents = false;
    bool m_printQuantities = false;
    bool m_printActivity = false;
    QString m_classSummary;
    QString m_csv;
    QString m_pdf;
    laboratory::QuantityValues m_values;
    QString m_worksheet;
    bool m_answers = false;
    int m_decimals = 2;
    bool m_fractions = false;
    bool m_fullColour = false;
    bool m_worksheetData = false;
};
