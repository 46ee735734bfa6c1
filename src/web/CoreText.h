#pragma once
// The model's texts and numbers as the page receives them: UTF-8 strings,
// numbers written the way the laboratory's window writes them in the
// language shown (French "1,8", English "1.8").

#include "laboratory/Scenario.h"

#include <string>

#ifdef QT_CORE_LIB
#include <QString>
#endif

namespace web {

inline const std::string& utf8(const std::string& text)
{
    return text;
}
// The model's own text and bytes from the page's.
#ifdef QT_CORE_LIB
inline std::string utf8(const QString& text)
{
    return text.toStdString();
}
inline QString modelText(const std::string& text)
{
    return QString::fromStdString(text);
}
inline QByteArray modelBytes(const std::string& bytes)
{
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}
#else
inline const std::string& modelText(const std::string& text)
{
    return text;
}
inline const std::string& modelBytes(const std::string& bytes)
{
    return bytes;
}
#endif

// As the events table shows numbers: at most six decimals, no trailing zeros.
std::string number(double value, laboratory::Language language);
// With exactly `decimals` decimals, never "-0".
std::string fixed(double value, int decimals, laboratory::Language language);

// The unit symbols in the language: "s" and "sl", "an" and "al" ("yr", "ly").
std::string timeUnit(laboratory::Units units, laboratory::Language language);
std::string quantityUnit(laboratory::QuantityUnit unit, laboratory::Units units, laboratory::Language language);

} // namespace web
