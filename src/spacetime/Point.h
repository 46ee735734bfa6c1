#pragma once
// An event's coordinates in one frame: time t and position x along the line
// of motion.

namespace spacetime {

struct Point {
    double t = 0;
    double x = 0;
};

} // namespace spacetime
