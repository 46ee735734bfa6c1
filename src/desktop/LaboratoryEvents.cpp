#include "desktop/LaboratoryEvents.h"

#include "desktop/Application.h"

#include "i18n/Language.h"
#include "laboratory/BuiltInScenarios.h"
#include "laboratory/Decimal.h"
#include "laboratory/EventsTable.h"
#include "laboratory/Experiment.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace LaboratoryEvents {

namespace {

laboratory::Language languageOf(const QString& language)
{
    return language == QLatin1String("en") ? laboratory::Language::English : laboratory::Language::French;
}

} // namespace

Answer table(const QString& nameOrFile, const QString& language, const laboratory::QuantityValues& values)
{
    const laboratory::ReadResult read = laboratory::BuiltInScenarios::open(nameOrFile, values, languageOf(language));
    if (!read.ok())
        return {QString(), read.error};
    const laboratory::Experiment experiment(*read.scenario, read.scenario->physics);
    return {laboratory::EventsTable(experiment, languageOf(language)).toTsv(), QString()};
}

Answer quantities(const QString& nameOrFile, const QString& language, const laboratory::QuantityValues& values)
{
    const laboratory::ReadResult read = laboratory::BuiltInScenarios::open(nameOrFile, values, languageOf(language));
    if (!read.ok())
        return {QString(), read.error};
    QString text = QCoreApplication::translate("LaboratoryEvents", "grandeur\tvaleur\tunité\tmin\tmax\tnom")
        + QLatin1Char('\n');
    for (const laboratory::Quantity& q : read.scenario->quantities)
        text += QStringList{q.name, laboratory::decimalText(q.value),
                            laboratory::quantityUnit(q.unit, read.scenario->units), laboratory::decimalText(q.min),
                            laboratory::decimalText(q.max), q.label.in(languageOf(language))}
                    .join(QLatin1Char('\t'))
            + QLatin1Char('\n');
    return {text, QString()};
}

int print(const QString& nameOrFile, const laboratory::QuantityValues& values, bool quantitiesOnly)
{
    const QString language = Language::instance().chosen();
    const Answer answer =
        quantitiesOnly ? quantities(nameOrFile, language, values) : table(nameOrFile, language, values);
    return answerOnTerminal(answer.text, answer.error);
}

int answerOnTerminal(const QString& text, const QString& error)
{
    if (!error.isEmpty()) {
        Application::printError(error);
        return 2;
    }
    std::fputs(text.toUtf8().constData(), stdout);
    std::fflush(stdout);
    return 0;
}

} // namespace LaboratoryEvents
