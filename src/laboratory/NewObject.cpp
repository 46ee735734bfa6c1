#include "laboratory/NewObject.h"

#include "laboratory/Experiment.h"

#include <QCoreApplication>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace laboratory {

ObjectKind kindOf(const Object& object)
{
    // A plain cast: inserting an alternative in the variant without the matching enumerator would
    // shift the kinds after it.
    return ObjectKind(object.index());
}

QString kindName(ObjectKind kind)
{
    const char* names[objectKinds] = {QT_TRANSLATE_NOOP("laboratory::ObjectKind", "Horloge"),
                                      QT_TRANSLATE_NOOP("laboratory::ObjectKind", "Train"),
                                      QT_TRANSLATE_NOOP("laboratory::ObjectKind", "Voyageur"),
                                      QT_TRANSLATE_NOOP("laboratory::ObjectKind", "Éclair"),
                                      QT_TRANSLATE_NOOP("laboratory::ObjectKind", "Source clignotante"),
                                      QT_TRANSLATE_NOOP("laboratory::ObjectKind", "Événement"),
                                      QT_TRANSLATE_NOOP("laboratory::ObjectKind", "Miroir")};
    return QCoreApplication::translate("laboratory::ObjectKind", names[int(kind)]);
}

Object newObject(const Scenario& scenario, ObjectKind kind)
{
    // The scenario's texts hold both languages whatever the program shows.
    struct Naming {
        const char* id;
        const char* fr;
        const char* en;
    };
    const Naming namings[objectKinds] = {{"horloge", "Horloge", "Clock"},  {"train", "Train", "Train"},
                                         {"voyageur", "Voyageur", "Traveller"}, {"eclair", "Éclair", "Flash"},
                                         {"source", "Source", "Source"},    {"evenement", "Événement", "Event"},
                                         {"miroir", "Miroir", "Mirror"}};
    const Naming& naming = namings[int(kind)];
    QSet<QString> ids;
    int sameKind = 0;
    for (const Object& o : scenario.objects) {
        ids.insert(objectId(o));
        sameKind += kindOf(o) == kind ? 1 : 0;
    }
    int n = sameKind + 1;
    while (ids.contains(QLatin1String(naming.id) + QString::number(n)))
        ++n;
    const QString id = QLatin1String(naming.id) + QString::number(n);
    const LocalText name{QString::fromUtf8(naming.fr) + QLatin1Char(' ') + QString::number(n),
                         QString::fromUtf8(naming.en) + QLatin1Char(' ') + QString::number(n)};
    const double x = freePlace(scenario);
    switch (kind) {
    case ObjectKind::Clock: return Clock{id, name, 0, x};
    case ObjectKind::Train: return Train{id, name, 0, 4, 2, Anchor::Centre, x, {}};
    case ObjectKind::Traveller: return Traveller{id, name, {0, x}, {{0.5, 4}}};
    case ObjectKind::Flash: return Flash{id, name, 0, 0, x, Direction::Both};
    case ObjectKind::Blinker: return Blinker{id, name, -1, 0, x, 1, 0, 4.0, Direction::Both};
    case ObjectKind::Mirror: return Mirror{id, name, -1, MirrorPlace::Rear, 0, x};
    case ObjectKind::Event: break;
    }
    return NamedEvent{id, name, 0, 0, x};
}

Frame newFrame(const Scenario& scenario)
{
    // Numbering counts the reference frame as well, so the first frame added beside it is number
    // 2.
    QSet<QString> ids;
    for (const Frame& f : scenario.frames)
        ids.insert(f.id);
    int n = int(scenario.frames.size()) + 1;
    while (ids.contains(QStringLiteral("referentiel") + QString::number(n)))
        ++n;
    return Frame{QStringLiteral("referentiel") + QString::number(n),
                 {QStringLiteral("Référentiel %1").arg(n), QStringLiteral("Frame %1").arg(n)}, 0.5};
}

double freePlace(const Scenario& scenario)
{
    if (scenario.objects.empty() || scenario.frames.empty())
        return 0;
    const Experiment experiment(scenario, scenario.physics);
    std::vector<double> places;
    auto at = [&places](const Worldline& line) {
        if (const std::optional<double> x = line.position(0))
            places.push_back(*x);
    };
    for (const ClockLine& clock : experiment.clocks())
        at(clock.line);
    for (const TrainBody& train : experiment.trains()) {
        at(train.rear);
        at(train.front);
    }
    for (const Event& event : experiment.events())
        if (event.kind != Event::Kind::Reception)
            places.push_back(event.at.x);
    if (places.empty())
        return 0;
    std::sort(places.begin(), places.end());
    // Places shared (a clock and the events on it) count once.
    places.erase(std::unique(places.begin(), places.end(),
                             [](double a, double b) { return std::abs(a - b) < 1e-9 * (1 + std::abs(a)); }),
                 places.end());
    auto half = [](double x) { return std::round(x * 2) / 2; };
    const double width = places.back() - places.front();
    // A name takes about a third of a scene of a few places; with more
    // places the scene is wider and each takes its share.
    const double spacing = std::max(2.0, width / double(std::max<std::size_t>(3, places.size())));
    double widest = 0, middle = 0;
    for (std::size_t i = 1; i < places.size(); ++i)
        if (places[i] - places[i - 1] > widest) {
            widest = places[i] - places[i - 1];
            middle = (places[i] + places[i - 1]) / 2;
        }
    if (widest >= 2 * spacing)
        return half(middle);
    return half(places.back() + spacing);
}

Scenario emptyScenario()
{
    Scenario s;
    s.title = {QStringLiteral("Nouveau laboratoire"), QStringLiteral("New laboratory")};
    s.commentary = {QStringLiteral("Ajoutez des horloges, des trains, des voyageurs et des éclairs dans l'onglet "
                                   "« Objets », puis changez d'observateur."),
                    QStringLiteral("Add clocks, trains, travellers and flashes in the \"Objects\" tab, then change "
                                   "the observer.")};
    s.units = Units::Seconds;
    s.frames.push_back(Frame{QStringLiteral("labo"), {QStringLiteral("laboratoire"), QStringLiteral("laboratory")}, 0});
    return s;
}

} // namespace laboratory
