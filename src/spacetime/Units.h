#pragma once
// The units and frame names a lesson's diagram and table are written in
// (French source texts, translated where shown).

namespace spacetime {

struct Units {
    const char* time;       // "s", or the picture's own time unit
    const char* distance;   // "m", or the distance light covers in one time unit
    const char* restName;   // "rails" or "labo"
    const char* movingName; // "train" or "vaisseaux"
};

} // namespace spacetime
