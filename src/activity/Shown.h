#pragma once
// Numbers as the activity's messages, files and tables write them.

#include "activity/Activity.h"

#include <string>

namespace activity {

// The shortest text that reads back as the same double: 1000000, 0.6, 1e-12.
std::string shown(double value);
// The same in a language's way: a decimal comma in French.
std::string shown(double value, Language language);
// At most `decimals` decimals, trailing zeros dropped, -0 written 0, in a
// language's way (a comma in French): 2,5 or 0.333333.
std::string fixed(double value, int decimals, Language language);

} // namespace activity
