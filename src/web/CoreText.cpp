#include "web/CoreText.h"

#include "spacetime/NumberText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace web {

namespace {

spacetime::NumberStyle styleOf(laboratory::Language language)
{
    return language == laboratory::Language::French ? spacetime::NumberStyle::french()
                                                    : spacetime::NumberStyle::english();
}

// `value` to `decimals` decimals from its exact binary digits, halves away
// from zero.
double roundedAwayFromZero(double value, int decimals)
{
    if (!std::isfinite(value) || decimals < 0 || decimals > 20)
        return value;
    // A double's exact expansion has at most 1074 decimals.
    static char exact[1400];
    std::snprintf(exact, sizeof exact, "%.1080f", std::abs(value));
    std::string digits(exact);
    const std::size_t point = digits.find('.');
    const bool up = digits[point + 1 + std::size_t(decimals)] >= '5';
    std::string kept = digits.substr(0, point) + digits.substr(point + 1, std::size_t(decimals));
    if (up) {
        std::size_t i = kept.size();
        while (i > 0 && kept[i - 1] == '9')
            kept[--i] = '0';
        if (i == 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[i - 1];
    }
    kept.insert(kept.size() - std::size_t(decimals), ".");
    const double rounded = std::strtod(kept.c_str(), nullptr);
    return value < 0 ? -rounded : rounded;
}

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
    // Rounded as the window rounds: the double's exact digits to the
    // nearest, halves away from zero (2.675 is 2.67499…: "2,67"; 0.125:
    // "0,13"), then written in the language's style, its zeros written back.
    const spacetime::NumberStyle style = styleOf(language);
    std::string text = spacetime::numberText(roundedAwayFromZero(value, decimals), style, decimals);
    if (decimals <= 0)
        return text;
    const std::size_t mark = text.find(style.decimal);
    const std::size_t written = mark == std::string::npos ? 0 : text.size() - mark - style.decimal.size();
    if (mark == std::string::npos)
        text += style.decimal;
    return text + std::string(std::size_t(decimals) - written, '0');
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
