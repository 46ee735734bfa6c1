#include "laboratory/Decimal.h"

#include "spacetime/NumberText.h"

#include <QLocale>

namespace laboratory {

QString decimalText(double value)
{
    // The C locale: a decimal point and no thousands separator.
    return QString::fromStdString(spacetime::numberText(value, spacetime::NumberStyle::plain(), 6));
}

} // namespace laboratory
