#pragma once
// What the judge is handed to judge a step: the right value, computed by the
// laboratory from the scenario as it now is, and the value each common
// mistake would give. The laboratory implements AnswerKey; the judge needs
// nothing else, so it is built and tested without the laboratory.

#include "activity/Activity.h"
#include "activity/Mistake.h"

#include <vector>

namespace activity {

// A point of a spacetime diagram, in its frame's coordinates.
struct SpacetimePoint {
    double t = 0;
    double x = 0;
    bool operator==(const SpacetimePoint& other) const { return t == other.t && x == other.x; }
};

// One of the values a step is about.
struct Value {
    double number = 0;         // Number
    std::vector<double> times; // Order: each event's time, in the order of the step's events
    SpacetimePoint point;      // Spot; Line: the event the line goes through
    double slope = 0;          // Line: dt/dx of the line in the diagram's frame
};

// The value a mistake would give, with the other frame it was taken in
// (OtherFrame; empty otherwise).
struct Guess {
    Mistake mistake = Mistake::OtherFrame;
    Value value;
    Text frame;
};

struct Expected {
    Value right;
    std::vector<Guess> mistakes;
    // Not empty when the value cannot be computed (a clock that never passes
    // the event, light that never reaches the observer): what is wrong.
    Text problem;
    bool ok() const { return problem.empty(); }
};

class AnswerKey {
public:
    virtual ~AnswerKey() = default;
    // The values step `index` of the activity is about. A choice needs none.
    virtual Expected expected(const Step& step) const = 0;
};

} // namespace activity
