#pragma once
// The laboratory window's language and numbers: the scenario's texts follow
// the program's language, and numbers are written the way that language
// writes them (French "1,8", English "1.8").

#include "activity/Activity.h"
#include "laboratory/Scenario.h"

#include <QString>

#include <optional>

namespace labtext {

// The program's language as the scenario's texts know it.
laboratory::Language language();
// The same, as the activities' model knows it.
activity::Language activityLanguage();

// As the events table writes numbers (at most six decimals, or
// `decimals`, no trailing zeros), with the language's decimal mark.
QString number(double value, laboratory::Language language, int decimals = 6);
// With exactly `decimals` decimals, never "-0".
QString fixed(double value, int decimals, laboratory::Language language);

// A number a user typed: in the language's way ("1,8", "1 000") or with a
// point ("1.8"). Nothing for anything else, infinities and NaN included.
std::optional<double> parse(const QString& text, laboratory::Language language);

} // namespace labtext
