#pragma once
// An event a lesson is about, where it lies in the frame at rest and which
// worldlines meet there.

#include "spacetime/Point.h"

#include <vector>

namespace spacetime {

struct SpacetimeEvent {
    const char* name = ""; // French source text, translated where shown
    Point rest;
    std::vector<int> worldlines; // indexes into the lesson's worldlines
};

} // namespace spacetime
