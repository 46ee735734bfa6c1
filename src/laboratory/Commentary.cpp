#include "laboratory/Commentary.h"

#include "laboratory/Formula.h"
#include "spacetime/NumberText.h"

#include <QLocale>

namespace laboratory {

namespace {

int objectIndex(const Scenario& s, const QString& id)
{
    for (int i = 0; i < int(s.objects.size()); ++i)
        if (objectId(s.objects[std::size_t(i)]) == id)
            return i;
    return -1;
}

} // namespace

QString Commentary::text(const Experiment& experiment, Language language)
{
    const Scenario& s = experiment.scenario();
    const QString& written = commentaryFor(s, experiment.physics()).in(language);
    if (!s.withFormulas)
        return written;
    Formula::Names names;
    for (const Quantity& q : s.quantities)
        names.known << q.name;
    names.quantity = [&s](const QString& name) -> std::optional<double> {
        for (const Quantity& q : s.quantities)
            if (q.name == name)
                return q.value;
        return std::nullopt;
    };
    // What the scenario no longer has (an event removed) shows as "?".
    names.lookup = [&](const QString& function, const QString& first, const QString& second,
                       QString*) -> std::optional<double> {
        const int object = objectIndex(s, second);
        const Event* event = nullptr;
        for (const Event& e : experiment.events())
            if (e.object == object && e.kind != Event::Kind::Reception) {
                event = &e;
                break;
            }
        if (!event)
            return std::nullopt;
        if (function == QLatin1String("tau")) {
            const int carrier = objectIndex(s, first);
            for (int c = 0; c < int(experiment.clocks().size()); ++c)
                if (experiment.clocks()[std::size_t(c)].object == carrier)
                    if (const std::optional<double> reading = experiment.reading(c, *event))
                        return reading;
            return std::nullopt;
        }
        for (int f = 0; f < int(s.frames.size()); ++f)
            if (s.frames[std::size_t(f)].id == first) {
                const spacetime::Point at = experiment.coordinates(*event, f);
                return function == QLatin1String("t") ? at.t : at.x;
            }
        return std::nullopt;
    };
    const spacetime::NumberStyle style =
        language == Language::English ? spacetime::NumberStyle::english() : spacetime::NumberStyle::french();
    QString error;
    const QString filled = Formula::fill(written, names,
                                         [&style](std::optional<double> value) {
                                             return value ? QString::fromStdString(
                                                                spacetime::numberText(*value, style, decimals))
                                                          : QStringLiteral("?");
                                         },
                                         &error);
    // The reader checked every formula: a fault here leaves the text as written.
    return error.isEmpty() ? filled : written;
}

} // namespace laboratory
