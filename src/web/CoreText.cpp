#include "web/CoreText.h"

#include "spacetime/NumberText.h"

// The model of standard strings writes numbers in its own styles.
#if __has_include("spacetime/Geometry.h")
#define KESTRAVO_NUMBER_STYLES 1
#else
#include <QLocale>
#endif

#include <cmath>

namespace web {

namespace {

#ifndef KESTRAVO_NUMBER_STYLES
QLocale styleOf(laboratory::Language language)
{
    return QLocale(language == laboratory::Language::French ? QLocale::French : QLocale::English);
}
#else
spacetime::NumberStyle styleOf(laboratory::Language language)
{
    return language == laboratory::Language::French ? spacetime::NumberStyle::french()
                                                    : spacetime::NumberStyle::english();
}
#endif

} // namespace

std::string number(double value, laboratory::Language language)
{
    return utf8(spacetime::numberText(value, styleOf(language), 6));
}

std::string fixed(double value, int decimals, laboratory::Language language)
{
    const double unit = std::pow(10.0, -decimals) / 2;
    if (std::abs(value) < unit)
        value = 0;
#ifndef KESTRAVO_NUMBER_STYLES
    return utf8(styleOf(language).toString(value, 'f', decimals));
#else
    // The shortest text to that many decimals, its zeros written back.
    const spacetime::NumberStyle style = styleOf(language);
    std::string text = spacetime::numberText(value, style, decimals);
    if (decimals <= 0)
        return text;
    const std::size_t mark = text.find(style.decimal);
    const std::size_t written = mark == std::string::npos ? 0 : text.size() - mark - style.decimal.size();
    if (mark == std::string::npos)
        text += style.decimal;
    return text + std::string(std::size_t(decimals) - written, '0');
#endif
}

std::string timeUnit(laboratory::Units units, laboratory::Language language)
{
    if (language == laboratory::Language::English)
        return units == laboratory::Units::Years ? "yr" : "s";
    return units == laboratory::Units::Years ? "an" : "s";
}

std::string quantityUnit(laboratory::QuantityUnit unit, laboratory::Units units, laboratory::Language language)
{
    const bool years = units == laboratory::Units::Years;
    const bool english = language == laboratory::Language::English;
    switch (unit) {
    case laboratory::QuantityUnit::Speed: return "c";
    case laboratory::QuantityUnit::Time: return timeUnit(units, language);
    case laboratory::QuantityUnit::Distance: return english ? (years ? "ly" : "ls") : (years ? "al" : "sl");
    case laboratory::QuantityUnit::None: break;
    }
    return {};
}

} // namespace web
