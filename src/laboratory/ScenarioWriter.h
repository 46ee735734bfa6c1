#pragma once
// Writes a scenario as the reader reads it (docs/SCENARIO_FORMAT.md):
// ScenarioReader::fromJson(toJson(s)) gives s back, field for field. A
// blinker's carrier is written by its id, so an object that carries one
// needs an id.

#include "laboratory/Scenario.h"

#include <QByteArray>
#include <QString>

namespace laboratory {

class ScenarioWriter {
public:
    // The file's bytes; the program writes them through its one safe writer
    // (handout/HandoutSaver).
    static QByteArray toJson(const Scenario& scenario);
    // A file name offered for a scenario of that title: the title with the
    // characters folders refuse as '-', no leading dot, short enough for any
    // folder, and the suffix ".kestravo".
    static QString fileName(const QString& title);
    static constexpr int MaxFileNameBytes = 200;
};

} // namespace laboratory
