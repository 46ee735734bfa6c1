#include "activity/Judge.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace activity {

namespace {

// The rounding of a computation forgiven where a step's tolerance says none.
double slack(const std::vector<double>& times)
{
    double largest = 0;
    for (double t : times)
        largest = std::max(largest, std::abs(t));
    return 1e-9 * (1 + largest);
}

double distance(SpacetimePoint a, SpacetimePoint b)
{
    return std::hypot(a.t - b.t, a.x - b.x);
}

bool near(double a, double b, double tolerance)
{
    // A value and a tolerance both written with few decimals: 0.3 within 0.1
    // of 0.2 counts, whatever the last bit of the subtraction says.
    return std::abs(a - b) <= tolerance * (1 + 1e-9) + 1e-12 * std::max(std::abs(a), std::abs(b));
}

// Whether the answer is right against one value (the right one or a guess).
bool matches(const Step& step, const Value& value, const Answer& answer, const std::vector<int>& given)
{
    switch (step.kind) {
    case Kind::Number: return std::isfinite(answer.number) && near(answer.number, value.number, step.tolerance);
    case Kind::Order: {
        const double tolerance = step.tolerance > 0 ? step.tolerance : slack(value.times);
        return !given.empty() && value.times.size() == given.size() && Judge::ranks(value.times, tolerance) == given;
    }
    case Kind::Spot: return distance(answer.point, value.point) <= step.tolerance * (1 + 1e-9);
    case Kind::Line:
        // A click on the event itself says nothing of the line's slope.
        return distance(answer.point, value.point) > step.tolerance
            && Judge::distanceToLine(answer.point, value.point, value.slope) <= step.tolerance * (1 + 1e-9);
    case Kind::Choice: break;
    }
    return false;
}

} // namespace

std::vector<int> Judge::ranks(const std::vector<double>& times, double tolerance)
{
    std::vector<int> order(times.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return times[a] < times[b]; });
    std::vector<int> rank(times.size(), 0);
    int current = -1;
    double groupStart = 0;
    for (int index : order) {
        if (current < 0 || times[index] - groupStart > tolerance) {
            ++current;
            groupStart = times[index];
        }
        rank[index] = current;
    }
    return rank;
}

std::vector<int> Judge::denseRanks(const std::vector<int>& ranks)
{
    std::vector<int> distinct = ranks;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    std::vector<int> dense;
    dense.reserve(ranks.size());
    for (int r : ranks)
        dense.push_back(int(std::lower_bound(distinct.begin(), distinct.end(), r) - distinct.begin()));
    return dense;
}

double Judge::distanceToLine(SpacetimePoint point, SpacetimePoint through, double slope)
{
    return std::abs((point.t - through.t) - slope * (point.x - through.x)) / std::sqrt(1 + slope * slope);
}

Verdict Judge::judge(const Step& step, const Expected& expected, const Answer& answer)
{
    Verdict verdict;
    if (step.kind == Kind::Choice) {
        if (answer.choice < 0 || answer.choice >= int(step.choices.size()))
            return verdict;
        const Choice& chosen = step.choices[std::size_t(answer.choice)];
        verdict.right = chosen.right;
        if (!chosen.right && !chosen.mistake.empty())
            verdict.mistake = mistakeFromKey(chosen.mistake);
        if (verdict.mistake)
            verdict.explanation = mistakeExplanation(*verdict.mistake);
        return verdict;
    }
    if (!expected.ok())
        return verdict;
    std::vector<int> given;
    if (step.kind == Kind::Order && answer.ranks.size() == step.events.size())
        given = denseRanks(answer.ranks);
    verdict.right = matches(step, expected.right, answer, given);
    if (verdict.right)
        return verdict;
    for (const Guess& guess : expected.mistakes) {
        // A mistake that gives the right value too cannot be told from it.
        Answer asGuess = answer;
        asGuess.number = guess.value.number;
        asGuess.point = step.kind == Kind::Line ? SpacetimePoint{guess.value.point.t + guess.value.slope,
                                                                  guess.value.point.x + 1}
                                                : guess.value.point;
        const double tolerance = step.tolerance > 0 ? step.tolerance : slack(guess.value.times);
        asGuess.ranks = step.kind == Kind::Order ? ranks(guess.value.times, tolerance) : std::vector<int>{};
        const bool sameAsRight = step.kind == Kind::Line
            ? std::abs(guess.value.slope - expected.right.slope) < 1e-12
            : matches(step, expected.right, asGuess, asGuess.ranks);
        if (!sameAsRight && matches(step, guess.value, answer, given)) {
            verdict.mistake = guess.mistake;
            verdict.explanation = mistakeExplanation(guess.mistake, guess.frame);
            return verdict;
        }
    }
    return verdict;
}

} // namespace activity
