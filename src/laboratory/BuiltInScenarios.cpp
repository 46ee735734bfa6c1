#include "laboratory/BuiltInScenarios.h"

#include <QFileInfo>

namespace laboratory {

QStringList BuiltInScenarios::names()
{
    return {QStringLiteral("train-einstein"), QStringLiteral("jumeaux"), QStringLiteral("perche-grange"),
            QStringLiteral("doppler"), QStringLiteral("dilatation"), QStringLiteral("horloge-lumiere")};
}

QString BuiltInScenarios::path(const QString& name, const QString& directory)
{
    return directory + QLatin1Char('/') + name + QStringLiteral(".kestravo");
}

ReadResult BuiltInScenarios::load(const QString& name, const QString& directory, Language language)
{
    if (!names().contains(name)) {
        ReadResult result;
        result.error = tr("« %1 » n'est pas un scénario du programme (%2)")
                           .arg(name.left(64), names().join(QStringLiteral(", ")));
        return result;
    }
    return ScenarioReader::fromFile(path(name, directory), language);
}

ReadResult BuiltInScenarios::open(const QString& nameOrFile, const QString& directory, Language language)
{
    if (names().contains(nameOrFile))
        return load(nameOrFile, directory, language);
    // A word that names no file was meant as a built-in name: say which exist.
    if (!QFileInfo::exists(nameOrFile) && !nameOrFile.contains(QLatin1Char('/'))
        && !nameOrFile.endsWith(QLatin1String(".kestravo"), Qt::CaseInsensitive)) {
        ReadResult result;
        result.error = tr("« %1 » n'est ni un scénario du programme (%2) ni un fichier")
                           .arg(nameOrFile.left(64), names().join(QStringLiteral(", ")));
        return result;
    }
    return ScenarioReader::fromFile(nameOrFile, language);
}

ReadResult BuiltInScenarios::open(const QString& nameOrFile, const QuantityValues& values, Language language)
{
    const ReadResult read = open(nameOrFile, resourceDirectory(), language);
    return read.ok() && !values.empty() ? ScenarioReader::withValues(*read.scenario, values, language) : read;
}

} // namespace laboratory
