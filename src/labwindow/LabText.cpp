#include "labwindow/LabText.h"

#include "i18n/Language.h"
#include "laboratory/Decimal.h"

#include <cmath>

namespace labtext {

namespace {
QString marked(QString text, laboratory::Language language)
{
    if (language == laboratory::Language::French)
        text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}
} // namespace

laboratory::Language language()
{
    return Language::instance().current() == QStringLiteral("en") ? laboratory::Language::English
                                                                   : laboratory::Language::French;
}

QString number(double value, laboratory::Language language)
{
    return marked(laboratory::decimalText(value), language);
}

QString fixed(double value, int decimals, laboratory::Language language)
{
    const double unit = std::pow(10.0, -decimals) / 2;
    if (std::abs(value) < unit)
        value = 0;
    return marked(QString::number(value, 'f', decimals), language);
}

} // namespace labtext
