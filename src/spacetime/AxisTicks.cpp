#include "spacetime/AxisTicks.h"

#include <algorithm>
#include <cmath>

namespace spacetime {

double tickStep(double pixelsPerUnit, double minPixels)
{
    pixelsPerUnit = std::fabs(pixelsPerUnit);
    if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit) || !(minPixels > 0) || !std::isfinite(minPixels))
        return 0;
    const double raw = minPixels / pixelsPerUnit; // the least step, in units
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0})
        if (m * power >= raw * (1 - 1e-9))
            return m * power;
    return 10 * power;
}

std::vector<double> ticksIn(double lo, double hi, double step, int cap)
{
    std::vector<double> out;
    if (!(step > 0) || !std::isfinite(lo) || !std::isfinite(hi) || !std::isfinite(step))
        return out;
    if (lo > hi)
        std::swap(lo, hi);
    // Whole multiples, each worked out from its index so that errors do not add up.
    const double first = std::ceil(lo / step - 1e-9), last = std::floor(hi / step + 1e-9);
    if (last - first + 1 > cap)
        return out;
    // A step below one is written as a division so that 0.1 · 3 is 0.3.
    const double inverse = step < 1 ? std::round(1 / step) : 0;
    const bool exactInverse = inverse > 0 && std::fabs(inverse * step - 1) < 1e-12;
    for (double k = first; k <= last; ++k)
        out.push_back(exactInverse ? k / inverse : k * step);
    return out;
}

} // namespace spacetime
