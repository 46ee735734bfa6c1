#pragma once
// The caps the scenario reader enforces, so that reading a file and computing
// its experiment always take bounded time and memory, whatever the file holds.
// docs/SCENARIO_FORMAT.md lists them for the teachers.

namespace laboratory::limits {

constexpr long long fileBytes = 1024 * 1024; // a scenario file, before parsing
constexpr int frames = 10;                    // the reference frame included
constexpr int objects = 200;
constexpr int cars = 100;                     // cars of one train
constexpr int clocks = 100;                   // clocks, car clocks and travellers in all
constexpr int legs = 20;                      // legs of one traveller
constexpr int blinks = 500;                   // flashes of one blinking source
constexpr int emissions = 1000;               // flashes and blinks in all
constexpr int pulseClockPairs = 20000;        // light pulses times clocks that may receive them
constexpr int reflections = 1000;            // of light on mirrors, in all
constexpr int receptions = 50000;             // meetings of light and worldlines, counted at the most there can be
// The fastest frame or leg, in c. Up to it (gamma about 70.7) every number
// the laboratory writes, at six decimals and up to `magnitude`, is right to
// its last digit in double precision; nearer c the subtraction 1 - beta
// alone loses digits that no later step can give back.
constexpr double speed = 0.9999;
constexpr double magnitude = 1e6;             // any time, position, length, duration or period
constexpr int nameCharacters = 200;
constexpr int commentaryCharacters = 4000;
constexpr int idCharacters = 64;
constexpr int quantities = 20;                // named quantities of one scenario

} // namespace laboratory::limits
