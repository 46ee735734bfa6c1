#pragma once
// The common mistakes the research on teaching relativity finds, which the
// judge recognises when the answer given is the value a mistake would give.

#include "activity/Activity.h"

#include <optional>
#include <string>

namespace activity {

enum class Mistake {
    Reception,           // the time the light reaches the observer, given for the event's time
    OrderOfReceptions,   // an order or a simultaneity judged from when the light arrives
    CoordinateForProper, // a frame's time given for what a clock reads (its proper time)
    ProperForCoordinate, // a clock's proper time given for a frame's time
    OtherFrame,          // the value, order or place in another frame than the one asked
    RestLength,          // the rest length given for the length measured in a frame
    Galilean,            // what Galileo's physics would give (one time for every frame)
    DiagramAxes,         // the diagram's own axes read as the other frame's
};

// The key the files write ("reception", "otherFrame"…).
const char* mistakeKey(Mistake mistake);
std::optional<Mistake> mistakeFromKey(const std::string& key);
// Every mistake, in the order above.
const Mistake* allMistakes(int* count);

// What the student is told, in both languages: "vous avez donné l'instant où
// la lumière vous atteint, pas celui de l'événement". `frame` names the other
// frame of OtherFrame (empty: not said).
Text mistakeExplanation(Mistake mistake, const Text& frame = {});
// A short name for the class summary: "réception prise pour l'événement".
Text mistakeName(Mistake mistake);

} // namespace activity
