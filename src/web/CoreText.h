#pragma once
// The model's texts and numbers as the page receives them: UTF-8 strings,
// numbers written the way the laboratory's window writes them in the
// language shown (French "1,8", English "1.8"). The model's own text and
// byte types are taken from its declarations, so this reads either model,
// the one of Qt strings or the one of standard ones.

#include "laboratory/Scenario.h"
#include "laboratory/ScenarioWriter.h"

#include <string>
#include <type_traits>
#include <utility>

namespace web {

using ModelText = std::decay_t<decltype(std::declval<laboratory::LocalText>().fr)>;
using ModelBytes = std::decay_t<decltype(laboratory::ScenarioWriter::toJson(std::declval<laboratory::Scenario>()))>;

template <class Text>
std::string utf8(const Text& text)
{
    if constexpr (std::is_same_v<Text, std::string>)
        return text;
    else
        return text.toStdString();
}

inline std::string utf8(const char* text)
{
    return text;
}

template <class Text = ModelText>
Text modelText(const std::string& text)
{
    if constexpr (std::is_same_v<Text, std::string>)
        return text;
    else
        return Text::fromStdString(text);
}

template <class Bytes = ModelBytes>
Bytes modelBytes(const std::string& bytes)
{
    if constexpr (std::is_same_v<Bytes, std::string>)
        return bytes;
    else
        return Bytes(bytes.data(), static_cast<long long>(bytes.size()));
}

// As the events table shows numbers: at most six decimals, no trailing zeros.
std::string number(double value, laboratory::Language language);
// With exactly `decimals` decimals, never "-0".
std::string fixed(double value, int decimals, laboratory::Language language);

// The unit symbols in the language: "s" and "sl", "an" and "al" ("yr", "ly").
std::string timeUnit(laboratory::Units units, laboratory::Language language);
std::string quantityUnit(laboratory::QuantityUnit unit, laboratory::Units units, laboratory::Language language);

} // namespace web
