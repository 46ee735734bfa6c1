#pragma once
// A number as the diagram writes it everywhere (axis, table, copy): rounded
// to `decimals` places at most, no trailing zeros, the locale's decimal
// mark and thousands grouping ("1 000", "1,8" in French; "1,000", "1.8" in
// English), never "-0".

#include <QLocale>
#include <QString>

namespace spacetime {

QString numberText(double value, const QLocale& locale = QLocale(), int decimals = 3);

// The decimals an axis needs to write multiples of `step` exactly.
int decimalsForStep(double step);

} // namespace spacetime
