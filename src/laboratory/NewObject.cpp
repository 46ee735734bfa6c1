#include "laboratory/NewObject.h"

#include <QCoreApplication>
#include <QSet>

namespace laboratory {

ObjectKind kindOf(const Object& object)
{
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
    switch (kind) {
    case ObjectKind::Clock: return Clock{id, name, 0, 0};
    case ObjectKind::Train: return Train{id, name, 0, 4, 2, Anchor::Centre, 0, {}};
    case ObjectKind::Traveller: return Traveller{id, name, {0, 0}, {{0.5, 4}}};
    case ObjectKind::Flash: return Flash{id, name, 0, 0, 0, Direction::Both};
    case ObjectKind::Blinker: return Blinker{id, name, -1, 0, 0, 1, 0, 4.0, Direction::Both};
    case ObjectKind::Mirror: return Mirror{id, name, -1, MirrorPlace::Rear, 0, 0};
    case ObjectKind::Event: break;
    }
    return NamedEvent{id, name, 0, 0, 0};
}

Frame newFrame(const Scenario& scenario)
{
    QSet<QString> ids;
    for (const Frame& f : scenario.frames)
        ids.insert(f.id);
    int n = int(scenario.frames.size()) + 1;
    while (ids.contains(QStringLiteral("referentiel") + QString::number(n)))
        ++n;
    return Frame{QStringLiteral("referentiel") + QString::number(n),
                 {QStringLiteral("Référentiel %1").arg(n), QStringLiteral("Frame %1").arg(n)}, 0.5};
}

} // namespace laboratory
