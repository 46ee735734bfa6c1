#pragma once
// A number as the diagram writes it everywhere (axis, table, copy): rounded
// to `decimals` places at most, no trailing zeros, the style's decimal mark
// and thousands grouping ("1 000", "1,8" in French; "1,000", "1.8" in
// English), never "-0". Texts are UTF-8.

#include <string>

namespace spacetime {

// How a language writes a number: its decimal mark, its group separator
// (none: no grouping), its minus sign, and where the groups fall: a
// separator `first` digits left of the mark, then one every `higher`, each
// with at least `least` digits before it ("1000" but "10.000" in Spanish).
struct NumberStyle {
    std::string decimal = ".";
    std::string group;
    std::string minus = "-";
    int first = 3;
    int higher = 3;
    int least = 1;

    // "1 234,5" with a narrow no-break space, as France writes it.
    static NumberStyle french();
    // "1,234.5".
    static NumberStyle english();
    // "1234.5": a dot and no grouping, as files and the terminal take it.
    static NumberStyle plain();
};

std::string numberText(double value, const NumberStyle& style = NumberStyle::plain(), int decimals = 3);

// The shortest text that reads back as `value`, in fixed form ('f':
// "0.000001", "1000000") or in the shorter of fixed and exponent forms ('g':
// "1e-06", "1e+21", "0.6", "1234.5"), as files write numbers; "inf", "-inf",
// "nan" for the numbers that are none.
std::string shortestText(double value, char form = 'g', const NumberStyle& style = NumberStyle::plain());

// The decimals an axis needs to write multiples of `step` exactly.
int decimalsForStep(double step);

} // namespace spacetime
