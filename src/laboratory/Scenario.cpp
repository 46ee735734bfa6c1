#include "laboratory/Scenario.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace laboratory {

bool operator==(const Frame& a, const Frame& b)
{
    return a.id == b.id && a.name == b.name && a.beta == b.beta;
}

bool operator==(const Clock& a, const Clock& b)
{
    return a.id == b.id && a.name == b.name && a.frame == b.frame && a.x == b.x;
}

bool operator==(const Train& a, const Train& b)
{
    return a.id == b.id && a.name == b.name && a.frame == b.frame && a.length == b.length && a.cars == b.cars
        && a.anchor == b.anchor && a.x == b.x && a.clockName == b.clockName;
}

bool operator==(const Traveller& a, const Traveller& b)
{
    return a.id == b.id && a.name == b.name && a.start.t == b.start.t && a.start.x == b.start.x && a.legs == b.legs;
}

bool operator==(const Flash& a, const Flash& b)
{
    return a.id == b.id && a.name == b.name && a.frame == b.frame && a.t == b.t && a.x == b.x
        && a.direction == b.direction;
}

bool operator==(const Blinker& a, const Blinker& b)
{
    return a.id == b.id && a.name == b.name && a.carrier == b.carrier && a.frame == b.frame && a.x == b.x
        && a.period == b.period && a.from == b.from && a.until == b.until && a.direction == b.direction;
}

bool operator==(const NamedEvent& a, const NamedEvent& b)
{
    return a.id == b.id && a.name == b.name && a.frame == b.frame && a.t == b.t && a.x == b.x;
}

bool operator==(const Mirror& a, const Mirror& b)
{
    return a.id == b.id && a.name == b.name && a.carrier == b.carrier && a.place == b.place && a.frame == b.frame
        && a.x == b.x;
}

bool operator==(const Scenario& a, const Scenario& b)
{
    return a.title == b.title && a.commentary == b.commentary && a.units == b.units && a.physics == b.physics
        && a.frames == b.frames && a.objects == b.objects && a.reflections == b.reflections;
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
    return std::visit([](const auto& o) -> const QString& { return o.id; }, object);
}

const LocalText& objectName(const Object& object)
{
    return std::visit([](const auto& o) -> const LocalText& { return o.name; }, object);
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
