#include "laboratory/BuiltInScenarios.h"

namespace laboratory {

QStringList BuiltInScenarios::names()
{
    return {QStringLiteral("train-einstein"), QStringLiteral("jumeaux"), QStringLiteral("perche-grange"),
            QStringLiteral("doppler"), QStringLiteral("dilatation")};
}

QString BuiltInScenarios::path(const QString& name, const QString& directory)
{
    return directory + QLatin1Char('/') + name + QStringLiteral(".kestravo");
}

ReadResult BuiltInScenarios::load(const QString& name, const QString& directory)
{
    if (!names().contains(name)) {
        ReadResult result;
        result.error = tr("« %1 » n'est pas un scénario du programme (%2)")
                           .arg(name.left(64), names().join(QStringLiteral(", ")));
        return result;
    }
    return ScenarioReader::fromFile(path(name, directory));
}

ReadResult BuiltInScenarios::open(const QString& nameOrFile, const QString& directory)
{
    return names().contains(nameOrFile) ? load(nameOrFile, directory) : ScenarioReader::fromFile(nameOrFile);
}

} // namespace laboratory
