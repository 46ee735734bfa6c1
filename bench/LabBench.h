#pragma once
// The laboratory's rows of kestravo_bench (LabBench.cpp tells what each measures).

#include <QString>

// Prints the rows; `pacedSeconds` of play for the CPU share. `only` (a
// scenario's name: clocks-heavy, pulses-heavy, receptions-heavy) and
// `width` (1920 or 3840) keep one scenario or size; under callgrind,
// --toggle-collect='*switchObserver*' or '*turnStep*' counts one part.
void laboratoryRows(double pacedSeconds, const QString& only = QString(), int width = 0);

// The worksheets of the built-in scenarios and of the busy scenario at the
// reader's caps, as kestravo --lab NAME --worksheet writes them: a row each
// with its wall and CPU seconds, the PDF's size, its peak memory and pages,
// beside the goals (2 s and 3 MB a sheet; 5 s and 300 MB at the caps).
void worksheetScenarioRows();

// The peak resident memory since the last resetPeakRss(), in MiB.
double peakRssMiB();
void resetPeakRss();
