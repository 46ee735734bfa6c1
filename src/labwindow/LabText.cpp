#include "labwindow/LabText.h"

#include "i18n/Language.h"
#include "bridge/Adapters.h"

#include <QLocale>

#include <cmath>

namespace labtext {

namespace {
QLocale localeOf(laboratory::Language language)
{
    // As the lessons' diagram writes them: "1 000" and "1,8", or "1,000" and "1.8".
    return QLocale(language == laboratory::Language::French ? QLocale::French : QLocale::English);
}
} // namespace

laboratory::Language language()
{
    return Language::instance().current() == QStringLiteral("en") ? laboratory::Language::English
                                                                   : laboratory::Language::French;
}

activity::Language activityLanguage()
{
    return language() == laboratory::Language::English ? activity::Language::English : activity::Language::French;
}

QString number(double value, laboratory::Language language, int decimals)
{
    return bridge::numberText(value, localeOf(language), decimals);
}

QString fixed(double value, int decimals, laboratory::Language language)
{
    // Half of the last decimal shown: with 2 decimals it is 0.005, so -0.004 becomes a plain 0
    // before it could be written "-0.00".
    const double unit = std::pow(10.0, -decimals) / 2;
    if (std::abs(value) < unit)
        value = 0;
    return localeOf(language).toString(value, 'f', decimals);
}

std::optional<double> parse(const QString& text, laboratory::Language language)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    double value = localeOf(language).toDouble(trimmed, &ok);
    // This second reading takes "1.8" typed in French. In English, "1,800" has already been read
    // above as 1800.
    if (!ok)
        value = QLocale::c().toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace labtext
