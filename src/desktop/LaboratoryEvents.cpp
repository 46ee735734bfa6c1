#include "desktop/LaboratoryEvents.h"

#include "desktop/Application.h"

#include "i18n/Language.h"
#include "laboratory/BuiltInScenarios.h"
#include "laboratory/EventsTable.h"
#include "laboratory/Experiment.h"

#include <cstdio>

namespace LaboratoryEvents {

Answer table(const QString& nameOrFile, const QString& language)
{
    const laboratory::ReadResult read = laboratory::BuiltInScenarios::open(nameOrFile);
    if (!read.ok())
        return {QString(), read.error};
    const laboratory::Experiment experiment(*read.scenario, read.scenario->physics);
    const auto names = language == QLatin1String("en") ? laboratory::Language::English : laboratory::Language::French;
    return {laboratory::EventsTable(experiment, names).toTsv(), QString()};
}

int print(const QString& nameOrFile)
{
    const Answer answer = table(nameOrFile, Language::instance().chosen());
    if (!answer.error.isEmpty()) {
        Application::printError(answer.error);
        return 2;
    }
    // UTF-8 whatever the locale: the table goes to files and spreadsheets.
    std::fputs(answer.text.toUtf8().constData(), stdout);
    std::fflush(stdout);
    return 0;
}

} // namespace LaboratoryEvents
