#pragma once
// A lesson's worksheet: the lesson played in a main window of its own,
// hidden and unpaced, from its menu item through every button it offers, a
// moment taken at each stop (where it waits for a button, and its last
// frame): the stage's picture drawn at a zoom fine enough to print (without
// the comment panel and the buttons), where its labels show readings, the
// clocks' readings and the comment; then, once, the lesson's explanation,
// the spacetime diagram of its last frame without readings and its events
// table. For "Fiche d'exercices…" and kestravo --lesson N --worksheet.

#include "worksheet/Worksheet.h"

#include <QCoreApplication>
#include <QPageSize>
#include <QString>

#include <optional>

class MainForm;

class LessonWorksheet {
    Q_DECLARE_TR_FUNCTIONS(LessonWorksheet)

public:
    // Lesson `number` as LessonNumbers counts them; an empty content for a
    // number out of range. Needs a QApplication; leaves the event pump's
    // pacing as it found it.
    static worksheet::Content gather(int number);
    // Writes the worksheet as a PDF (or HTML for a .html name) through the
    // handouts' one writer: an empty string, or what failed (nothing is then
    // left under the name).
    static QString write(int number, const QString& path, const worksheet::Options& options,
                         QPageSize::PageSizeId paper);
    // Writes the gathered content as data (worksheet::toData), likewise.
    static QString writeData(int number, const QString& path);

    // The same, played in a process of its own (this program with
    // --worksheet-data), so that the windows of this one stay as they are;
    // on failure, nothing, and `error` says why.
    static std::optional<worksheet::Content> gatherApart(int number, QString* error);
    // The program gatherApart() runs: this one by default.
    static void setProgram(const QString& program);

    // The stage as the main window shows it now, as one moment, with the
    // diagram and table of the lesson's last frame; nothing on screen changes.
    static worksheet::Content shown(MainForm& main);
};
