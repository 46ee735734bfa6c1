#include "spacetime/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace spacetime {

namespace {

// The fewest significant digits that read back as `value` (finite, not 0):
// the digits without a point and where the point goes, `point` digits from
// the left (0.D times ten to the power `point`).
std::string shortestDigits(double value, int& point)
{
    const double magnitude = std::abs(value);
    char buffer[48];
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, magnitude);
        // buffer: d[.ddd]e±XX, the value rounded to `precision` digits.
        unsigned long long mantissa = 0;
        const char* p = buffer;
        for (; *p && *p != 'e'; ++p)
            if (*p != '.')
                mantissa = mantissa * 10 + unsigned(*p - '0');
        const int scale = std::atoi(p + 1) - (precision - 1);
        // Next to a power of two the rounding interval is lopsided: the
        // nearest text of this length may miss it where its neighbour reads
        // back.
        for (const unsigned long long candidate : {mantissa, mantissa + 1, mantissa - 1}) {
            if (candidate == 0)
                continue;
            std::snprintf(buffer, sizeof buffer, "%llue%d", candidate, scale);
            if (std::strtod(buffer, nullptr) != magnitude)
                continue;
            std::string digits = std::to_string(candidate);
            point = scale + int(digits.size());
            while (digits.size() > 1 && digits.back() == '0')
                digits.pop_back();
            return digits;
        }
    }
    // Unreachable for a finite double: seventeen digits always read back.
    std::snprintf(buffer, sizeof buffer, "%.16e", magnitude);
    point = std::atoi(std::strchr(buffer, 'e') + 1) + 1;
    std::string digits;
    for (const char* p = buffer; *p && *p != 'e'; ++p)
        if (*p != '.')
            digits += *p;
    return digits;
}

std::string grouped(const std::string& integer, const NumberStyle& style)
{
    if (style.group.empty() || style.first <= 0)
        return integer;
    // A separator `first` digits from the right, then every `higher`, each
    // with at least `least` digits left before it.
    std::vector<int> cuts;
    for (int at = int(integer.size()) - style.first; at >= std::max(1, style.least); at -= std::max(1, style.higher))
        cuts.push_back(at);
    std::string out;
    int from = 0;
    for (auto it = cuts.rbegin(); it != cuts.rend(); ++it) {
        out += integer.substr(std::size_t(from), std::size_t(*it - from));
        out += style.group;
        from = *it;
    }
    out += integer.substr(std::size_t(from));
    return out;
}

std::string fixedForm(const std::string& digits, int point, const NumberStyle& style)
{
    const int n = int(digits.size());
    if (point <= 0)
        return "0" + style.decimal + std::string(std::size_t(-point), '0') + digits;
    if (point >= n)
        return grouped(digits + std::string(std::size_t(point - n), '0'), style);
    return grouped(digits.substr(0, std::size_t(point)), style) + style.decimal + digits.substr(std::size_t(point));
}

std::string exponentForm(const std::string& digits, int point, const NumberStyle& style)
{
    std::string out = digits.substr(0, 1);
    if (digits.size() > 1)
        out += style.decimal + digits.substr(1);
    const int exponent = point - 1;
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return out + buffer;
}

} // namespace

NumberStyle NumberStyle::french()
{
    NumberStyle s;
    s.decimal = ",";
    s.group = "\u202f";
    return s;
}

NumberStyle NumberStyle::english()
{
    NumberStyle s;
    s.group = ",";
    return s;
}

NumberStyle NumberStyle::plain()
{
    return {};
}

std::string shortestText(double value, char form, const NumberStyle& style)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? style.minus + "inf" : "inf";
    if (value == 0)
        return "0";
    int point = 0;
    const std::string digits = shortestDigits(value, point);
    std::string text;
    if (form == 'g') {
        // The exponent form when it is shorter: "1e+06" but "1000", "0.0001" as "1e-04".
        const int n = int(digits.size());
        const int fixedLength = point <= 0 ? 2 - point + n : point >= n ? point : n + 1;
        const int exponent = std::abs(point - 1);
        const int exponentLength = n + (n > 1 ? 1 : 0) + 2 + (exponent >= 100 ? 3 : 2);
        text = exponentLength < fixedLength ? exponentForm(digits, point, style) : fixedForm(digits, point, style);
    } else {
        text = fixedForm(digits, point, style);
    }
    return value < 0 ? style.minus + text : text;
}

std::string numberText(double value, const NumberStyle& style, int decimals)
{
    if (!std::isfinite(value))
        return shortestText(value, 'f', style);
    decimals = std::clamp(decimals, 0, 12);
    // A double holds about 15 significant digits: a large number gives up
    // decimals rather than show digits it does not have.
    while (decimals > 0 && std::abs(value) * std::pow(10.0, decimals) >= 1e15)
        --decimals;
    const double scale = std::pow(10.0, decimals);
    double rounded = std::round(value * scale) / scale;
    if (rounded == 0)
        rounded = 0; // no "-0"
    // The shortest text of the rounded value has at most `decimals` places.
    return shortestText(rounded, 'f', style);
}

int decimalsForStep(double step)
{
    if (!(step > 0) || !std::isfinite(step))
        return 0;
    // The fewest places that write the step itself: 0.5 needs one, 0.25 two.
    for (int d = 0; d < 12; ++d) {
        const double scaled = step * std::pow(10.0, d);
        if (std::abs(scaled - std::round(scaled)) <= 1e-6 * scaled)
            return d;
    }
    return 12;
}

} // namespace spacetime
