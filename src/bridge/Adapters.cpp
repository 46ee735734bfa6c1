#include "bridge/Adapters.h"

#include <cmath>
#include <mutex>
#include <utility>

namespace bridge {

QStringList toQStringList(const std::vector<std::string>& texts)
{
    QStringList list;
    list.reserve(qsizetype(texts.size()));
    for (const std::string& text : texts)
        list << toQString(text);
    return list;
}

std::vector<std::string> fromQStringList(const QStringList& texts)
{
    std::vector<std::string> list;
    list.reserve(std::size_t(texts.size()));
    for (const QString& text : texts)
        list.push_back(fromQString(text));
    return list;
}

std::vector<spacetime::PointF> fromQPointFs(const std::vector<QPointF>& points)
{
    std::vector<spacetime::PointF> out;
    out.reserve(points.size());
    for (const QPointF& p : points)
        out.push_back(fromQPointF(p));
    return out;
}

namespace {

spacetime::NumberStyle measured(const QLocale& locale)
{
    spacetime::NumberStyle style;
    style.decimal = fromQString(locale.decimalPoint());
    style.minus = fromQString(locale.negativeSign());
    style.group = locale.numberOptions().testFlag(QLocale::OmitGroupSeparator) ? std::string()
                                                                               : fromQString(locale.groupSeparator());
    if (style.group.empty())
        return style;
    // The group sizes, from the locale's own writing of long numbers.
    const QString separator = locale.groupSeparator();
    auto groups = [&](double value) {
        QStringList parts = locale.toString(value, 'f', 0).split(separator);
        std::vector<int> sizes;
        for (const QString& part : parts)
            sizes.push_back(int(part.size()));
        return sizes;
    };
    const std::vector<int> big = groups(1234567890123.0);
    if (big.size() >= 2)
        style.first = big.back();
    if (big.size() >= 3)
        style.higher = big[big.size() - 2];
    style.least = 1;
    while (style.least < 4 && groups(std::pow(10.0, style.first + style.least - 1)).size() < 2)
        ++style.least;
    return style;
}

} // namespace

spacetime::NumberStyle numberStyle(const QLocale& locale)
{
    // Asked for every number of every frame: measured once a locale.
    static std::mutex guard;
    static std::vector<std::pair<std::pair<QString, int>, spacetime::NumberStyle>> known;
    const std::pair<QString, int> key{locale.name(), int(locale.numberOptions())};
    const std::lock_guard<std::mutex> lock(guard);
    for (const auto& [k, style] : known)
        if (k == key)
            return style;
    known.emplace_back(key, measured(locale));
    return known.back().second;
}

QString numberText(double value, const QLocale& locale, int decimals)
{
    return toQString(spacetime::numberText(value, numberStyle(locale), decimals));
}

} // namespace bridge
