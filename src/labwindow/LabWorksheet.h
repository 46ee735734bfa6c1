#pragma once
// A scenario's worksheet, taken from a laboratory window: a moment an event
// chosen (the scenario's named events, and a few flashes where they are
// few, unless the teacher ticks others; at most MostMoments), each with the
// scene at the event's time in the observer's frame (drawn at a size fine
// enough to print, its clocks' faces and readings boxes to fill in), the
// clocks' readings and the event's name;
// then, once, the scenario's commentary, the diagram of the whole scenario
// as an SVG drawing, the table's rows of the chosen events, and questions:
// when each chosen reception happens in the observer's frame, the order of
// two events in each frame, and the steps of the scenario's activity where it
// has one (a choice with its answers listed; the key gives the right answers
// the laboratory computes). What it makes grows with the moments chosen, not
// with the scenario's events. For "Fiche d'exercices…" and
// kestravo --lab NAME|FILE --worksheet.

#include "laboratory/ScenarioReader.h"
#include "worksheet/Worksheet.h"

#include <QCoreApplication>
#include <QPageSize>
#include <QString>
#include <QStringList>

#include <vector>

class LaboratoryWindow;

class LabWorksheet {
    Q_DECLARE_TR_FUNCTIONS(LabWorksheet)

public:
    static constexpr int MostMoments = 8;
    // The moments chosen unless told, when the named events are fewer.
    static constexpr int FewMoments = 4;

    // The events a teacher may choose from, in the window's table's order,
    // and the rows chosen unless told: the named events (the first
    // MostMoments), with the first flashes where they are fewer than
    // FewMoments, never a reception unless there is nothing else.
    struct Offer {
        QStringList names;
        std::vector<int> chosen;
    };
    static Offer offered(LaboratoryWindow& window);

    // The chosen rows of the window's table (the offer's by default; at
    // most MostMoments are taken); the window's time is put back as it was.
    static worksheet::Content gather(LaboratoryWindow& window);
    static worksheet::Content gather(LaboratoryWindow& window, std::vector<int> rows);
    // The scene as the window shows it now, as one moment.
    static worksheet::Content shown(LaboratoryWindow& window);
    // Reads the built-in scenario or file and writes its worksheet as a PDF
    // (or HTML for a .html name) through the handouts' one writer: an empty
    // string, or what failed (the reader's message, or the writer's; no file
    // is then left). `values` gives some of its quantities other values first.
    static QString write(const QString& nameOrFile, const QString& path, const worksheet::Options& options,
                         QPageSize::PageSizeId paper, const laboratory::QuantityValues& values = {});
};
