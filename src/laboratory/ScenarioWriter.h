#pragma once
// Writes a scenario as the reader reads it (docs/SCENARIO_FORMAT.md):
// ScenarioReader::fromJson(toJson(s)) gives s back, field for field. A
// blinker's carrier is written by its id, so an object that carries one
// needs an id.

#include "laboratory/Scenario.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

namespace laboratory {

class ScenarioWriter {
    Q_DECLARE_TR_FUNCTIONS(laboratory::ScenarioWriter)

public:
    static QByteArray toJson(const Scenario& scenario);
    // False, with a message in `error`, when the file cannot be written.
    static bool toFile(const Scenario& scenario, const QString& path, QString* error = nullptr);
};

} // namespace laboratory
