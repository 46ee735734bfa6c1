#pragma once
// A straight piece of worldline: a clock, a body (the train's front, a post,
// a rocket) or a light signal, over the part of the lesson where it exists.

#include "spacetime/Point.h"
#include "spacetime/Referential.h"

namespace spacetime {

enum class WorldlineKind { Clock, Body, Signal };

struct Worldline {
    const char* name = "";  // French source text, translated where shown
    WorldlineKind kind = WorldlineKind::Body;
    Point from, to;         // its ends in the frame at rest, earlier first
    Referential restsIn = Referential::Rest; // a clock shows the time of this frame
};

} // namespace spacetime
