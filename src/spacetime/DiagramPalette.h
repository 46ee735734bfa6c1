#pragma once
// The colours both spacetime diagrams (the lessons' and the laboratory's)
// give their meanings, as 0xRRGGBB, on a white plot. Each line and dot is at
// least 3:1 against white and each text at least 4.5:1; events, "maintenant",
// the frame shown, the other frame and light stay apart for a student who
// sees no red, no green or no blue (tests/spacetime checks both). Meanings
// also differ by shape: events are dots, light is dashed at 45 degrees, the
// other frame's axes are dashed, the frame shown is the plot's frame.

namespace spacetime::palette {

constexpr unsigned Event = 0x000000;        // events' dots and names
constexpr unsigned ShownAxes = 0x707070;    // the frame shown: the plot's frame, its ticks, its axes
constexpr unsigned Numbers = 0x000000;      // the numbers and titles of the frame shown
constexpr unsigned Grid = 0xE6E6E6;         // the grid of the frame shown, under everything
constexpr unsigned OtherAxes = 0x9600D2;    // the other frame's axes, ticks, numbers and simultaneity
constexpr unsigned Light = 0xE06900;        // light lines and pulses
constexpr unsigned Now = 0x782800;          // the line "maintenant" and its name
constexpr unsigned Reading = 0x960000;      // what a clock reads on the line "maintenant"
constexpr unsigned Clock = 0x1E5AC8;        // a clock's worldline (lessons)
constexpr unsigned Body = 0x3C3C3C;         // a body's worldline (lessons)
constexpr unsigned Signal = 0xB45000;       // a signal's worldline (lessons): solid, where light is dashed
constexpr unsigned Worldline = 0x28468C;    // the laboratory's worldlines
constexpr unsigned Hyperbola = 0x8C50AA;    // the invariant hyperbolae
constexpr unsigned Selected = 0x0078FF;     // the ring around the selected event
constexpr unsigned Plot = 0xFFFFFF;         // the plot's ground
constexpr unsigned LabelGround = 0xFFFFFF;  // the boxes labels are written on

} // namespace spacetime::palette
