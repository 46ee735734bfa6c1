#pragma once
// The words of the model's messages, worded here in French and in English:
// the French text is the key, as the program's other texts are written in
// French first. A text that has no English here is shown in French.

#include "laboratory/Language.h"
#include "spacetime/Message.h"

#include <string>

namespace laboratory {

class Wording {
public:
    static std::string in(Language language, const char* french);
    // The same, to fill in: Wording::message(language, "%1 : %2").arg(a, b).
    static spacetime::Message message(Language language, const char* french) { return in(language, french); }
};

} // namespace laboratory
