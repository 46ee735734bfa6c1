#pragma once
// Numbers as the events table writes them: a dot, at most six decimals,
// no trailing zeros, and never "-0".

#include <QString>

namespace laboratory {

QString decimalText(double value);

} // namespace laboratory
