#include "laboratory/ObjectProperties.h"

#include "laboratory/Limits.h"
#include "laboratory/NewObject.h"

#include <tuple>

namespace laboratory {

namespace {
using Type = ObjectProperty::Type;

QStringList directions()
{
    return {ObjectProperties::tr("vers la gauche"), ObjectProperties::tr("vers la droite"),
            ObjectProperties::tr("des deux côtés")};
}
// The choices of a carried object's carrier: at rest in each frame, or
// carried by each object before it that `carries` accepts and that has an id
// for the file to name it. `carriers` holds -1 - frame for a frame, else the
// object; `current` the choice of `carrier` (or of `frame` when -1).
struct CarrierChoices {
    QStringList choices;
    std::vector<int> carriers;
    int current = 0;
};

template <class Accepts>
CarrierChoices carrierChoices(const Scenario& scenario, int object, Language language, int carrier, int frame,
                              Accepts carries)
{
    CarrierChoices c;
    for (int f = 0; f < int(scenario.frames.size()); ++f) {
        if (carrier < 0 && frame == f)
            c.current = int(c.carriers.size());
        c.choices << ObjectProperties::tr("au repos : %1").arg(scenario.frames[std::size_t(f)].name.in(language));
        c.carriers.push_back(-1 - f);
    }
    for (int i = 0; i < object; ++i) {
        const Object& o = scenario.objects[std::size_t(i)];
        if (!carries(o) || objectId(o).isEmpty())
            continue;
        if (carrier == i)
            c.current = int(c.carriers.size());
        c.choices << ObjectProperties::tr("porté par %1 (%2)").arg(objectName(o).in(language), kindName(kindOf(o)));
        c.carriers.push_back(i);
    }
    return c;
}
} // namespace

// Wraps a setter written for one object type T into one that takes the variant.
template <class T, class F>
void ObjectProperties::add(const QString& label, Type type, QVariant value, F set, QStringList choices, bool optional)
{
    // std::get throws if the object holds another type. That does not occur through with(), which
    // passes a copy of the object the entries were built from.
    Setter setter = [set](Object& object, const QVariant& v) {
        set(std::get<T>(object), v);
        return true;
    };
    m_entries.push_back({{label, type, std::move(value), std::move(choices), optional}, std::move(setter)});
}

// The choices follow the scenario's frames one for one, so the chosen index is stored as the frame
// number without any mapping.
template <class T> void ObjectProperties::frame(const Scenario& scenario, int frame, Language language)
{
    QStringList frames;
    for (const Frame& f : scenario.frames)
        frames << f.name.in(language);
    // Named outside tr(): a template member confuses lupdate's context.
    add<T>(QCoreApplication::translate("laboratory::ObjectProperties", "Référentiel"), Type::Choice, frame, [](T& o, const QVariant& v) { o.frame = v.toInt(); }, frames);
}

// What carries a blinking source: at rest in one of the frames, or riding on
// a clock or a traveller listed before it (the reader's rule), which needs an
// id for the file to name it.
void ObjectProperties::carrier(const Scenario& scenario, int object, Language language)
{
    const auto& blinker = std::get<Blinker>(m_object);
    const auto [choices, carriers, current] =
        carrierChoices(scenario, object, language, blinker.carrier, blinker.frame, [](const Object& o) {
            return std::holds_alternative<Clock>(o) || std::holds_alternative<Traveller>(o);
        });
    // A source leaving a traveller must say when it stops: where its
    // traveller's clock could at most read (what bounded it there).
    std::optional<double> carriedEnd;
    if (blinker.carrier >= 0 && blinker.carrier < int(scenario.objects.size()))
        if (const auto* t = std::get_if<Traveller>(&scenario.objects[std::size_t(blinker.carrier)])) {
            double total = 0;
            for (const Leg& leg : t->legs)
                total += leg.duration;
            carriedEnd = std::max(total, blinker.from);
        }
    std::vector<bool> travels;
    for (int c : carriers)
        travels.push_back(c >= 0 && std::holds_alternative<Traveller>(scenario.objects[std::size_t(c)]));
    m_entries.push_back({{tr("Porteur"), Type::Choice, current, choices, false},
                         [carriers = carriers, travels, carriedEnd](Object& o, const QVariant& v) {
                             auto& b = std::get<Blinker>(o);
                             const auto choice = std::size_t(v.toInt());
                             const int chosen = carriers[choice];
                             if (!travels[choice] && !b.until)
                                 b.until = carriedEnd;
                             b.carrier = std::max(chosen, -1);
                             // A carried source has no frame or place of its own.
                             b.frame = chosen >= 0 ? 0 : -1 - chosen;
                             if (chosen >= 0)
                                 b.x = 0;
                             return true;
                         }});
}

// What carries a mirror: at rest in one of the frames, or a train listed
// before it (the reader's rule) that has an id for the file to name it.
void ObjectProperties::mirrorCarrier(const Scenario& scenario, int object, Language language)
{
    const auto& mirror = std::get<Mirror>(m_object);
    const auto [choices, carriers, current] =
        carrierChoices(scenario, object, language, mirror.carrier, mirror.frame,
                       [](const Object& o) { return std::holds_alternative<Train>(o); });
    m_entries.push_back({{tr("Porteur"), Type::Choice, current, choices, false},
                         [carriers = carriers](Object& o, const QVariant& v) {
                             auto& m = std::get<Mirror>(o);
                             const int chosen = carriers[std::size_t(v.toInt())];
                             m.carrier = std::max(chosen, -1);
                             m.frame = chosen >= 0 ? 0 : -1 - chosen;
                             m.place = MirrorPlace::Rear;
                             m.x = 0;
                             return true;
                         }});
}

// The events a clock's door opens and closes at: none, or one of the
// scenario's named events that has an id for the file to name it. Neither
// left, the clock is a clock again.
void ObjectProperties::door(const Scenario& scenario, Language language)
{
    const auto& clock = std::get<Clock>(m_object);
    QStringList choices{tr("aucun")};
    QStringList ids{QString()};
    for (const Object& o : scenario.objects)
        if (const auto* e = std::get_if<NamedEvent>(&o); e && !e->id.isEmpty()) {
            choices << e->name.in(language);
            ids << e->id;
        }
    const Door now = clock.door.value_or(Door{});
    for (const auto& [label, id, member] : {std::tuple{tr("Porte : s'ouvre à"), now.opens, &Door::opens},
                                            std::tuple{tr("Porte : se ferme à"), now.closes, &Door::closes}}) {
        // An id no event has (the reader refuses it) shows as none.
        const int current = std::max(int(ids.indexOf(id)), 0);
        m_entries.push_back({{label, Type::Choice, current, choices, false},
                             [ids, member = member](Object& o, const QVariant& v) {
                                 auto& c = std::get<Clock>(o);
                                 Door d = c.door.value_or(Door{});
                                 d.*member = ids[v.toInt()];
                                 c.door = d.opens.isEmpty() && d.closes.isEmpty() ? std::nullopt
                                                                                  : std::optional<Door>(d);
                                 return true;
                             }});
    }
}

// Going through std::visit serves every kind of object with one setter, as long as each
// alternative has a name with fr and en.
void ObjectProperties::names(const LocalText& name)
{
    m_entries.push_back({{tr("Nom (français)"), Type::Text, name.fr, {}, false}, [](Object& o, const QVariant& v) {
                             std::visit([&](auto& x) { x.name.fr = v.toString(); }, o);
                             return true;
                         }});
    m_entries.push_back({{tr("Nom (anglais)"), Type::Text, name.en, {}, false}, [](Object& o, const QVariant& v) {
                             std::visit([&](auto& x) { x.name.en = v.toString(); }, o);
                             return true;
                         }});
}

ObjectProperties::ObjectProperties(const Scenario& scenario, int object, Language language)
{
    if (object < 0 || object >= int(scenario.objects.size()))
        return;
    m_object = scenario.objects[std::size_t(object)];
    names(objectName(m_object));
    if (const auto* c = std::get_if<Clock>(&m_object)) {
        frame<Clock>(scenario, c->frame, language);
        add<Clock>(tr("x"), Type::Number, c->x, [](Clock& o, const QVariant& v) { o.x = v.toDouble(); });
        door(scenario, language);
    } else if (const auto* t = std::get_if<Train>(&m_object)) {
        frame<Train>(scenario, t->frame, language);
        add<Train>(tr("Longueur au repos"), Type::Number, t->length,
                   [](Train& o, const QVariant& v) { o.length = v.toDouble(); });
        add<Train>(tr("Voitures"), Type::Count, t->cars, [](Train& o, const QVariant& v) { o.cars = v.toInt(); });
        add<Train>(tr("x donne"), Type::Choice, int(t->anchor),
                   [](Train& o, const QVariant& v) { o.anchor = Anchor(v.toInt()); },
                   {tr("l'arrière"), tr("le centre")});
        add<Train>(tr("x"), Type::Number, t->x, [](Train& o, const QVariant& v) { o.x = v.toDouble(); });
        add<Train>(tr("Aspect"), Type::Choice, int(t->look),
                   [](Train& o, const QVariant& v) { o.look = TrainLook(v.toInt()); }, {tr("train"), tr("grange")});
    } else if (const auto* v = std::get_if<Traveller>(&m_object)) {
        add<Traveller>(tr("Départ : t"), Type::Number, v->start.t,
                       [](Traveller& o, const QVariant& x) { o.start.t = x.toDouble(); });
        add<Traveller>(tr("Départ : x"), Type::Number, v->start.x,
                       [](Traveller& o, const QVariant& x) { o.start.x = x.toDouble(); });
        // More legs repeat the last one; fewer drop the last ones.
        m_entries.push_back({{tr("Étapes"), Type::Count, int(v->legs.size()), {}, false},
                             [](Object& o, const QVariant& x) {
                                 const int n = x.toInt();
                                 if (n < 1 || n > limits::legs)
                                     return false;
                                 auto& legs = std::get<Traveller>(o).legs;
                                 // A repeated leg lasts as long, wherever it ends:
                                 // the last one's destination is where it starts.
                                 Leg repeated = legs.empty() ? Leg{0, 1} : legs.back();
                                 repeated.to.reset();
                                 legs.resize(std::size_t(n), repeated);
                                 return true;
                             }});
        for (int i = 0; i < int(v->legs.size()); ++i) {
            const auto leg = std::size_t(i);
            add<Traveller>(tr("Étape %1 : β").arg(i + 1), Type::Number, v->legs[leg].beta,
                           [leg](Traveller& o, const QVariant& x) { o.legs[leg].beta = x.toDouble(); });
            add<Traveller>(tr("Étape %1 : durée").arg(i + 1), Type::Number, v->legs[leg].duration,
                           [leg](Traveller& o, const QVariant& x) { o.legs[leg].duration = x.toDouble(); });
        }
    } else if (const auto* f = std::get_if<Flash>(&m_object)) {
        frame<Flash>(scenario, f->frame, language);
        add<Flash>(tr("t"), Type::Number, f->t, [](Flash& o, const QVariant& v) { o.t = v.toDouble(); });
        add<Flash>(tr("x"), Type::Number, f->x, [](Flash& o, const QVariant& v) { o.x = v.toDouble(); });
        add<Flash>(tr("Lumière"), Type::Choice, int(f->direction),
                   [](Flash& o, const QVariant& v) { o.direction = Direction(v.toInt()); }, directions());
    } else if (const auto* b = std::get_if<Blinker>(&m_object)) {
        carrier(scenario, object, language);
        if (b->carrier < 0) {
            add<Blinker>(tr("x"), Type::Number, b->x, [](Blinker& o, const QVariant& v) { o.x = v.toDouble(); });
        }
        add<Blinker>(tr("Période (temps propre)"), Type::Number, b->period,
                     [](Blinker& o, const QVariant& v) { o.period = v.toDouble(); });
        add<Blinker>(tr("Début (temps propre)"), Type::Number, b->from,
                     [](Blinker& o, const QVariant& v) { o.from = v.toDouble(); });
        add<Blinker>(tr("Fin (temps propre)"), Type::Number, b->until ? QVariant(*b->until) : QVariant(),
                     [](Blinker& o, const QVariant& v) {
                         o.until = v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
                     },
                     {}, true);
        add<Blinker>(tr("Lumière"), Type::Choice, int(b->direction),
                     [](Blinker& o, const QVariant& v) { o.direction = Direction(v.toInt()); }, directions());
    } else if (const auto* e = std::get_if<NamedEvent>(&m_object)) {
        frame<NamedEvent>(scenario, e->frame, language);
        add<NamedEvent>(tr("t"), Type::Number, e->t, [](NamedEvent& o, const QVariant& v) { o.t = v.toDouble(); });
        add<NamedEvent>(tr("x"), Type::Number, e->x, [](NamedEvent& o, const QVariant& v) { o.x = v.toDouble(); });
    } else if (const auto* m = std::get_if<Mirror>(&m_object)) {
        mirrorCarrier(scenario, object, language);
        if (m->carrier >= 0)
            add<Mirror>(tr("Place sur le train"), Type::Choice, int(m->place),
                        [](Mirror& o, const QVariant& v) { o.place = MirrorPlace(v.toInt()); },
                        {tr("l'arrière"), tr("l'avant"), tr("à x de l'arrière")});
        if (m->carrier < 0 || m->place == MirrorPlace::Offset)
            add<Mirror>(tr("x"), Type::Number, m->x, [](Mirror& o, const QVariant& v) { o.x = v.toDouble(); });
    }
}

// Returns the message for a value that does not fit, or an empty string when it does.
QString wrongValue(const ObjectProperty& p, const QVariant& value)
{
    // Types must match exactly, with no conversion: the integer 2 is refused for a Number, which
    // wants the double 2.0. Count and Choice both expect an int.
    const bool typed = value.isNull() ? p.optional
        : p.type == Type::Number      ? value.typeId() == QMetaType::Double
        : p.type == Type::Text        ? value.typeId() == QMetaType::QString
                                      : value.typeId() == QMetaType::Int;
    if (!typed)
        return ObjectProperties::tr("%1 : valeur d'une autre sorte que celle attendue").arg(p.label);
    // Setters use a choice directly as an index or an enum value, so this bound protects them;
    // carrier()'s setter, for one, indexes its tables with it.
    if (p.type == Type::Choice && (value.toInt() < 0 || value.toInt() >= p.choices.size()))
        return ObjectProperties::tr("%1 : choix hors de la liste").arg(p.label);
    return {};
}

std::optional<Object> ObjectProperties::with(int property, const QVariant& value, QString* error) const
{
    // The caller may pass no error string. On success, the one passed is left untouched.
    auto refuse = [error](const QString& message) {
        if (error)
            *error = message;
        return std::nullopt;
    };
    if (property < 0 || property >= count())
        return refuse(tr("cette propriété n'existe pas"));
    const Entry& entry = m_entries[std::size_t(property)];
    const ObjectProperty& p = entry.property;
    if (const QString wrong = wrongValue(p, value); !wrong.isEmpty())
        return refuse(wrong);
    Object object = m_object;
    // The only setter that returns false is the one for the number of legs, which is why the
    // message can quote that limit. A new setter that refuses values would need a message of its
    // own.
    if (!entry.set(object, value))
        return refuse(tr("%1 : de 1 à %2").arg(p.label).arg(limits::legs));
    return object;
}

} // namespace laboratory
