#include "laboratory/Decimal.h"

#include "spacetime/NumberText.h"

#include <QLocale>

namespace laboratory {

QString decimalText(double value)
{
    // The C locale: a decimal point and no thousands separator.
    return spacetime::numberText(value, QLocale::c(), 6);
}

} // namespace laboratory
