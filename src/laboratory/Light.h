#pragma once
// Light pulses and where they meet worldlines. A pulse is a half-line from
// its emission event; in Einstein's physics it moves at c in every frame, in
// Galileo's at c relative to its source.

#include "laboratory/Scenario.h"
#include "laboratory/Worldline.h"

#include <limits>
#include <vector>

namespace laboratory {

struct Pulse {
    LocalText name;            // the name of the flash it comes from
    spacetime::Point emission; // reference frame
    double speed = 1;          // signed, in the reference frame
    int emitter = -1;          // the clock (Experiment::clocks index) that sent it, or -1
    bool sharesEmission = false; // the second pulse of a flash sent both ways
    int event = -1;            // its emission event (Experiment::events index)
    // The reference time where a mirror stops it (reflected or not); light
    // that meets no mirror goes on for ever.
    double end = std::numeric_limits<double>::infinity();
    LocalText flash;           // the flash it comes from, through its reflections
    int reflections = 0;       // how many times it was reflected on its way
};

// The reference speed of a pulse sent to `direction` (-1 left, +1 right) by a
// source moving at `sourceBeta`.
double pulseSpeed(int direction, double sourceBeta, Physics physics);

// The reference times, in order, where the pulse meets the worldline after
// (or at) its emission, up to its end. Where two pieces join, one meeting only. A pulse sent
// from the worldline itself meets it there, at its emission. In Einstein's
// physics light meets a worldline once at the most; in Galileo's it may
// meet a traveller again on another leg.
std::vector<double> meetings(const Pulse& pulse, const Worldline& line, Physics physics);

} // namespace laboratory
