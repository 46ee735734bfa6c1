#include "laboratory/Scenario.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace laboratory {

bool operator==(const Quantity& a, const Quantity& b)
{
    return a.name == b.name && a.label == b.label && a.unit == b.unit && a.value == b.value && a.min == b.min
        && a.max == b.max;
}

bool operator==(const Frame& a, const Frame& b)
{
    return a.id == b.id && a.name == b.name && a.beta == b.beta && a.formulas == b.formulas;
}

bool operator==(const Clock& a, const Clock& b)
{
    return a.id == b.id && a.name == b.name && a.frame == b.frame && a.x == b.x && a.door == b.door
        && a.formulas == b.formulas;
}

bool operator==(const Train& a, const Train& b)
{
    return a.id == b.id && a.name == b.name && a.frame == b.frame && a.length == b.length && a.cars == b.cars
        && a.anchor == b.anchor && a.x == b.x && a.clockName == b.clockName && a.look == b.look
        && a.formulas == b.formulas;
}

bool operator==(const Traveller& a, const Traveller& b)
{
    return a.id == b.id && a.name == b.name && a.start.t == b.start.t && a.start.x == b.start.x && a.legs == b.legs
        && a.formulas == b.formulas;
}

bool operator==(const Flash& a, const Flash& b)
{
    return a.id == b.id && a.name == b.name && a.frame == b.frame && a.t == b.t && a.x == b.x
        && a.direction == b.direction
        && a.formulas == b.formulas;
}

bool operator==(const Blinker& a, const Blinker& b)
{
    return a.id == b.id && a.name == b.name && a.carrier == b.carrier && a.frame == b.frame && a.x == b.x
        && a.period == b.period && a.from == b.from && a.until == b.until && a.direction == b.direction
        && a.formulas == b.formulas;
}

bool operator==(const NamedEvent& a, const NamedEvent& b)
{
    return a.id == b.id && a.name == b.name && a.frame == b.frame && a.t == b.t && a.x == b.x
        && a.formulas == b.formulas;
}

bool operator==(const Mirror& a, const Mirror& b)
{
    return a.id == b.id && a.name == b.name && a.carrier == b.carrier && a.place == b.place && a.frame == b.frame
        && a.x == b.x && a.formulas == b.formulas;
}

bool operator==(const Scenario& a, const Scenario& b)
{
    return a.title == b.title && a.commentary == b.commentary && a.galileanCommentary == b.galileanCommentary
        && a.withFormulas == b.withFormulas && a.quantities == b.quantities && a.units == b.units && a.physics == b.physics && a.frames == b.frames
        && a.objects == b.objects && a.reflections == b.reflections && a.activity == b.activity;
}

long long blinkCount(double from, double until, double period)
{
    if (!(period > 0) || !(until >= from))
        return until >= from ? 1 : 0;
    const double slack = std::min(1e-9 * (1 + std::abs(until)), period / 2);
    const double steps = std::floor((until - from + slack) / period);
    if (!(steps < 1e18))
        return 1000000000000000000LL;
    return (long long)steps + 1;
}

const QString& objectId(const Object& object)
{
    // The explicit return type keeps this a reference into the object; a deduced one would return
    // a copy and leave the caller with a dangling reference. The result lasts no longer than the
    // object.
    return std::visit([](const auto& o) -> const QString& { return o.id; }, object);
}

const LocalText& objectName(const Object& object)
{
    return std::visit([](const auto& o) -> const LocalText& { return o.name; }, object);
}

double* numberAt(Frame& frame, const QString& key)
{
    return key == QLatin1String("beta") ? &frame.beta : nullptr;
}

namespace {

double* legNumber(Traveller& traveller, const QString& key)
{
    // "legs[3].beta", "legs[3].duration", "legs[3].to.x"
    static const QLatin1String Legs("legs[");
    if (!key.startsWith(Legs))
        return nullptr;
    const int close = key.indexOf(QLatin1Char(']'));
    bool ok = false;
    const int index = key.mid(Legs.size(), close - Legs.size()).toInt(&ok);
    if (close < 0 || !ok || index < 0 || index >= int(traveller.legs.size()))
        return nullptr;
    Leg& leg = traveller.legs[std::size_t(index)];
    const QString field = key.mid(close + 1);
    if (field == QLatin1String(".beta"))
        return &leg.beta;
    if (field == QLatin1String(".duration"))
        return &leg.duration;
    if (field == QLatin1String(".to.x") && leg.to)
        return &leg.to->x;
    return nullptr;
}

} // namespace

double* numberAt(Object& object, const QString& key)
{
    const bool isX = key == QLatin1String("x");
    const bool isT = key == QLatin1String("t");
    if (auto* c = std::get_if<Clock>(&object))
        return isX ? &c->x : nullptr;
    if (auto* t = std::get_if<Train>(&object))
        return isX ? &t->x : key == QLatin1String("length") ? &t->length : nullptr;
    if (auto* v = std::get_if<Traveller>(&object)) {
        if (key == QLatin1String("start.t"))
            return &v->start.t;
        if (key == QLatin1String("start.x"))
            return &v->start.x;
        return legNumber(*v, key);
    }
    if (auto* f = std::get_if<Flash>(&object))
        return isX ? &f->x : isT ? &f->t : nullptr;
    if (auto* b = std::get_if<Blinker>(&object)) {
        if (isX)
            return &b->x;
        if (key == QLatin1String("period"))
            return &b->period;
        if (key == QLatin1String("from"))
            return &b->from;
        if (key == QLatin1String("until"))
            return b->until ? &*b->until : nullptr;
        return nullptr;
    }
    if (auto* e = std::get_if<NamedEvent>(&object))
        return isX ? &e->x : isT ? &e->t : nullptr;
    return nullptr;
}

namespace {

template<typename Thing>
void dropChanged(Thing& before, Thing& after, Formulas& formulas)
{
    for (auto it = formulas.begin(); it != formulas.end();) {
        const double* was = numberAt(before, it.key());
        const double* is = numberAt(after, it.key());
        if (!was || !is || *was != *is)
            it = formulas.erase(it);
        else
            ++it;
    }
}

Formulas& formulasOf(Object& object)
{
    return std::visit([](auto& o) -> Formulas& { return o.formulas; }, object);
}

} // namespace

void dropChangedFormulas(const Frame& before, Frame& after)
{
    Frame was = before;
    dropChanged(was, after, after.formulas);
}

void dropChangedFormulas(const Object& before, Object& after)
{
    Object was = before;
    dropChanged(was, after, formulasOf(after));
    // A leg given its own duration no longer goes to a destination.
    const auto* v = std::get_if<Traveller>(&was);
    auto* w = std::get_if<Traveller>(&after);
    if (!v || !w)
        return;
    for (std::size_t i = 0; i < w->legs.size(); ++i)
        if (w->legs[i].to && i < v->legs.size() && w->legs[i].duration != v->legs[i].duration) {
            w->legs[i].to.reset();
            w->formulas.remove(QStringLiteral("legs[%1].to.x").arg(i));
        }
}

const LocalText& commentaryFor(const Scenario& scenario, Physics physics)
{
    return physics == Physics::Galilee && !scenario.galileanCommentary.isEmpty() ? scenario.galileanCommentary
                                                                                 : scenario.commentary;
}

QString quantityUnit(QuantityUnit unit, Units units)
{
    switch (unit) {
    case QuantityUnit::Speed: return QStringLiteral("c");
    case QuantityUnit::Time: return timeUnit(units);
    case QuantityUnit::Distance: return distanceUnit(units);
    case QuantityUnit::None: break;
    }
    return {};
}

QString timeUnit(Units units)
{
    return units == Units::Years ? QCoreApplication::translate("laboratory::Units", "an")
                                 : QCoreApplication::translate("laboratory::Units", "s");
}

QString distanceUnit(Units units)
{
    return units == Units::Years ? QCoreApplication::translate("laboratory::Units", "al")
                                 : QCoreApplication::translate("laboratory::Units", "sl");
}

} // namespace laboratory
