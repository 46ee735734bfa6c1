#pragma once
// A scenario's worksheet, taken from a laboratory window: a moment an event,
// in the events table's order, each with the scene at the event's time in
// the observer's frame (drawn at a size fine enough to print), the clocks'
// readings, the event's name, the diagram as an SVG drawing and the table's
// rows up to that event. For "Fiche d'exercices…" and
// kestravo --lab NAME|FILE --worksheet.

#include "laboratory/ScenarioReader.h"
#include "worksheet/Worksheet.h"

#include <QCoreApplication>
#include <QPageSize>
#include <QString>

class LaboratoryWindow;

class LabWorksheet {
    Q_DECLARE_TR_FUNCTIONS(LabWorksheet)

public:
    // Every event of the window's scenario; the window's time is put back
    // as it was.
    static worksheet::Content gather(LaboratoryWindow& window);
    // The scene as the window shows it now, as one moment.
    static worksheet::Content shown(LaboratoryWindow& window);
    // Reads the built-in scenario or file and writes its worksheet as a PDF
    // through the handouts' one writer: an empty string, or what failed
    // (the reader's message, or the writer's; no file is then left).
    // `values` gives some of its quantities other values first.
    static QString write(const QString& nameOrFile, const QString& path, bool answers, QPageSize::PageSizeId paper,
                         const laboratory::QuantityValues& values = {});
};
