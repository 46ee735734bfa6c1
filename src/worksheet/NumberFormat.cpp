#include "worksheet/NumberFormat.h"

#include "worksheet/Worksheet.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace worksheet {

namespace {

const QChar Minus(0x2212);

// A number as the language writes it: a sign (a hyphen or a minus), digits,
// and perhaps the decimal separator and more digits; not at the end of a
// word ("A4"), though a unit may follow it ("5s").
QRegularExpression numberPattern(const QLocale& locale)
{
    const QString point = QRegularExpression::escape(locale.decimalPoint());
    return QRegularExpression(QStringLiteral("(?<![\\w.,])([-\\x{2212}]?)(\\d+(?:%1\\d+)?)(?!\\d|[.,]\\d)").arg(point));
}

// Digits with a decimal comma or point, and their sign: a label's number in
// either language.
const QRegularExpression& anyNumber()
{
    static const QRegularExpression pattern(QStringLiteral("[-\\x{2212}]?\\d+(?:[.,]\\d+)?"));
    return pattern;
}

} // namespace

QString NumberFormat::asked(const QString& text)
{
    return QString(text).replace(anyNumber(), QString(QChar(0x2026)));
}

bool NumberFormat::holdsNumber(const QString& text)
{
    return anyNumber().match(text).hasMatch();
}

NumberFormat::NumberFormat(const QString& language, int decimals, bool fractions)
    : m_locale(sheetLocale(language))
    , m_decimals(std::clamp(decimals, 0, MostDecimals))
    , m_fractions(fractions)
{
}

QString NumberFormat::number(double value) const
{
    if (!std::isfinite(value))
        return QString();
    if (m_fractions) {
        for (int q = 2; q <= LargestDenominator; ++q) {
            const double p = std::round(value * q);
            if (std::fabs(value * q - p) < 1e-5 * q && std::fmod(p, q) != 0) {
                // In lowest terms, since the smallest denominator is found first.
                return QStringLiteral("%1/%2").arg(m_locale.toString(qint64(p))).arg(q);
            }
        }
    }
    QString text = m_locale.toString(value, 'f', m_decimals);
    const QString point = m_locale.decimalPoint();
    if (text.contains(point)) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(point))
            text.chop(point.size());
    }
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

QString NumberFormat::text(const QString& text) const
{
    static thread_local QString patternFor;
    static thread_local QRegularExpression pattern;
    if (patternFor != m_locale.decimalPoint()) {
        patternFor = m_locale.decimalPoint();
        pattern = numberPattern(m_locale);
    }
    QString out;
    qsizetype at = 0;
    auto it = pattern.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        bool ok = false;
        double value = m_locale.toDouble(m.captured(2), &ok);
        if (!ok)
            continue;
        if (!m.captured(1).isEmpty())
            value = -value;
        out += text.mid(at, m.capturedStart() - at);
        QString written = number(value);
        if (m.captured(1) == QString(Minus) && written.startsWith(QLatin1Char('-')))
            written.replace(0, 1, Minus);
        out += written;
        at = m.capturedEnd();
    }
    out += text.mid(at);
    return out;
}

QStringList NumberFormat::numbers(const QString& text) const
{
    QStringList found;
    auto it = numberPattern(m_locale).globalMatch(text);
    while (it.hasNext())
        found << it.next().captured(2);
    return found;
}

std::optional<double> NumberFormat::firstNumber(const QString& text) const
{
    const QRegularExpressionMatch m = numberPattern(m_locale).match(text);
    if (!m.hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = m_locale.toDouble(m.captured(2), &ok);
    if (!ok)
        return std::nullopt;
    return m.captured(1).isEmpty() ? value : -value;
}

} // namespace worksheet
