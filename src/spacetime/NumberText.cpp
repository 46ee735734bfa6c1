#include "spacetime/NumberText.h"

#include <algorithm>
#include <cmath>

namespace spacetime {

QString numberText(double value, const QLocale& locale, int decimals)
{
    if (!std::isfinite(value))
        return locale.toString(value);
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
    return locale.toString(rounded, 'f', QLocale::FloatingPointShortest);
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
