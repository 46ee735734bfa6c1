#include "activity/Shown.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace activity {

namespace {

std::string withComma(std::string text, Language language)
{
    if (language == Language::French)
        for (char& c : text)
            if (c == '.')
                c = ',';
    return text;
}

} // namespace

std::string shown(double value)
{
    if (!std::isfinite(value))
        return std::isnan(value) ? "nan" : (value > 0 ? "inf" : "-inf");
    if (value == std::floor(value) && std::abs(value) < 1e15) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(value));
        return buffer;
    }
    char buffer[40];
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
        if (std::strtod(buffer, nullptr) == value)
            break;
    }
    return buffer;
}

std::string shown(double value, Language language)
{
    return withComma(shown(value), language);
}

std::string fixed(double value, int decimals, Language language)
{
    if (!std::isfinite(value))
        return shown(value);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text = buffer;
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    if (text == "-0")
        text = "0";
    return withComma(text, language);
}

} // namespace activity
