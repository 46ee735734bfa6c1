#pragma once
// The scenarios that come with the program, read through ScenarioReader from
// NAME.kestravo in a directory: resourceDirectory() for the files compiled
// into the program (ScenarioFiles.h), the source tree in the tests.

#include "laboratory/ScenarioReader.h"

#include <QCoreApplication>
#include <QStringList>

namespace laboratory {

class BuiltInScenarios {
    Q_DECLARE_TR_FUNCTIONS(laboratory::BuiltInScenarios)

public:
    static QString resourceDirectory() { return QStringLiteral(":/scenarios"); }
    // train-einstein, jumeaux, perche-grange, doppler, dilatation.
    static QStringList names();
    static QString path(const QString& name, const QString& directory = resourceDirectory());
    // The reader's messages in `language`.
    static ReadResult load(const QString& name, const QString& directory = resourceDirectory(),
                           Language language = Language::French);
    // A built-in scenario by its name, or else a scenario file by its path.
    static ReadResult open(const QString& nameOrFile, const QString& directory = resourceDirectory(),
                           Language language = Language::French);
    // The same with some of its quantities given other values.
    static ReadResult open(const QString& nameOrFile, const QuantityValues& values,
                           Language language = Language::French);
};

} // namespace laboratory
