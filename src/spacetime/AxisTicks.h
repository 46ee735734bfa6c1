#pragma once
// The numbered ticks of a diagram's axis: a round step (1, 2 or 5 times a
// power of ten) that leaves at least a given number of pixels between two
// ticks, so that the numbers follow the diagram's size and zoom, and the
// multiples of it in a range.

#include <vector>

namespace spacetime {

// The smallest round step whose ticks are at least `minPixels` apart where
// one unit takes `pixelsPerUnit` pixels; 0 when the scale is not usable.
double tickStep(double pixelsPerUnit, double minPixels);

// The multiples of `step` from `lo` to `hi` (either way round), lowest
// first, written exactly (no 0.30000000000000004), at most `cap` of them.
std::vector<double> ticksIn(double lo, double hi, double step, int cap = 200);

} // namespace spacetime
