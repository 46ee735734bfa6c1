#pragma once
// Judges a student's answer to a step against the values the laboratory
// computed (AnswerKey.h), and names the common mistake the answer matches.

#include "activity/Activity.h"
#include "activity/AnswerKey.h"
#include "activity/Mistake.h"

#include <optional>
#include <vector>

namespace activity {

// A student's answer. Which field counts is the step's kind.
struct Answer {
    double number = 0;
    // Order: a rank for each of the step's events, in their order; equal
    // ranks say "simultaneous". Only the ranks' order counts: {0, 0, 3} is
    // {0, 0, 1}.
    std::vector<int> ranks;
    int choice = -1;
    SpacetimePoint point; // Spot, Line: where the student clicked, in the diagram's frame
    bool operator==(const Answer& other) const
    {
        return number == other.number && ranks == other.ranks && choice == other.choice && point == other.point;
    }
};

struct Verdict {
    bool right = false;
    std::optional<Mistake> mistake;
    Text explanation; // the mistake's, in both languages; empty without one
};

class Judge {
public:
    static Verdict judge(const Step& step, const Expected& expected, const Answer& answer);

    // The ranks of times, closer than the simultaneity tolerance counted
    // equal: {3, 1, 3} gives {1, 0, 1}.
    static std::vector<int> ranks(const std::vector<double>& times, double tolerance);
    // {0, 0, 3} gives {0, 0, 1}: only the ranks' order counts.
    static std::vector<int> denseRanks(const std::vector<int>& ranks);
    // How far the point is from the line through `through` of slope dt/dx.
    static double distanceToLine(SpacetimePoint point, SpacetimePoint through, double slope);
};

} // namespace activity
