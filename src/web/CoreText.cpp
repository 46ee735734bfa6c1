#include "web/CoreText.h"

#include "spacetime/NumberText.h"

#include <QLocale>

#include <cmath>

namespace web {

namespace {
QLocale localeOf(laboratory::Language language)
{
    return QLocale(language == laboratory::Language::French ? QLocale::French : QLocale::English);
}
} // namespace

std::string number(double value, laboratory::Language language)
{
    return utf8(spacetime::numberText(value, localeOf(language), 6));
}

std::string fixed(double value, int decimals, laboratory::Language language)
{
    const double unit = std::pow(10.0, -decimals) / 2;
    if (std::abs(value) < unit)
        value = 0;
    return utf8(localeOf(language).toString(value, 'f', decimals));
}

std::string timeUnit(laboratory::Units units, laboratory::Language language)
{
    if (language == laboratory::Language::English)
        return units == laboratory::Units::Years ? "yr" : "s";
    return utf8(laboratory::timeUnit(units));
}

std::string quantityUnit(laboratory::QuantityUnit unit, laboratory::Units units, laboratory::Language language)
{
    if (language == laboratory::Language::English && unit == laboratory::QuantityUnit::Distance)
        return units == laboratory::Units::Years ? "ly" : "ls";
    if (unit == laboratory::QuantityUnit::Time)
        return timeUnit(units, language);
    return utf8(laboratory::quantityUnit(unit, units));
}

} // namespace web
