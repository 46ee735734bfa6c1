// Judging: an answer within or outside its tolerance, an order with its
// simultaneities, a place in the diagram, a line of simultaneity, and the
// common mistake named when the answer is the value it would give.
#include "activity/Judge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace activity;

namespace {

Step numberStep(double tolerance)
{
    Step s;
    s.kind = Kind::Number;
    s.tolerance = tolerance;
    return s;
}

Answer number(double v)
{
    Answer a;
    a.number = v;
    return a;
}

Answer ranks(std::vector<int> r)
{
    Answer a;
    a.ranks = std::move(r);
    return a;
}

Answer point(double t, double x)
{
    Answer a;
    a.point = {t, x};
    return a;
}

Guess guess(Mistake m, double v)
{
    Guess g;
    g.mistake = m;
    g.value.number = v;
    return g;
}

} // namespace

TEST(Judge, NumbersWithinTheirToleranceAndTheMistakeTheyMatch)
{
    // The event happens at t = 3 in the observer's frame; its light reaches
    // the observer at 5; another frame says 3.75; a clock passing it reads 2.4.
    Expected e;
    e.right.number = 3;
    e.mistakes = {guess(Mistake::Reception, 5), guess(Mistake::OtherFrame, 3.75),
                  guess(Mistake::ProperForCoordinate, 2.4)};
    e.mistakes[1].frame = {"quai", "platform"};
    struct Case {
        double answer;
        bool right;
        std::optional<Mistake> mistake;
    };
    const Case cases[] = {
        {3, true, std::nullopt},       {3.1, true, std::nullopt},   {2.9, true, std::nullopt},
        {3.1000001, false, std::nullopt}, {-3, false, std::nullopt}, {5, false, Mistake::Reception},
        {4.95, false, Mistake::Reception}, {3.7, false, Mistake::OtherFrame},
        {2.35, false, Mistake::ProperForCoordinate}, {NAN, false, std::nullopt}, {INFINITY, false, std::nullopt},
    };
    for (const Case& c : cases) {
        const Verdict v = Judge::judge(numberStep(0.1), e, number(c.answer));
        EXPECT_EQ(v.right, c.right) << c.answer;
        EXPECT_EQ(v.mistake, c.mistake) << c.answer;
        EXPECT_EQ(v.explanation.empty(), !c.mistake.has_value()) << c.answer;
    }
    EXPECT_EQ(Judge::judge(numberStep(0.1), e, number(5)).explanation.fr,
              "Vous avez donné l'instant où la lumière vous atteint, pas celui de l'événement.");
    EXPECT_EQ(Judge::judge(numberStep(0.1), e, number(3.75)).explanation.en,
              "You answered in the frame \"platform\", not in the one asked.");
}

TEST(Judge, AMistakeThatGivesTheRightValueTooIsNotNamed)
{
    // At rest, the Galilean answer is the right one: a right answer stays right,
    // and the first mistake that differs is the one named.
    Expected e;
    e.right.number = 10;
    e.mistakes = {guess(Mistake::Galilean, 10.02), guess(Mistake::RestLength, 10.5)};
    EXPECT_TRUE(Judge::judge(numberStep(0.05), e, number(10.02)).right);
    EXPECT_FALSE(Judge::judge(numberStep(0.05), e, number(10.02)).mistake);
    EXPECT_EQ(Judge::judge(numberStep(0.05), e, number(10.5)).mistake, Mistake::RestLength);
}

TEST(Judge, OrdersWithSimultaneity)
{
    Step s;
    s.kind = Kind::Order;
    s.events = {"A", "B", "C"};
    // In the train, A and C are simultaneous, B later; the passenger receives C, then A, then B.
    Expected e;
    e.right.times = {2, 4, 2 + 1e-12};
    Guess receptions;
    receptions.mistake = Mistake::OrderOfReceptions;
    receptions.value.times = {6, 7, 3};
    Guess platform;
    platform.mistake = Mistake::OtherFrame;
    platform.value.times = {1, 5, 3};
    platform.frame = {"quai", "platform"};
    e.mistakes = {receptions, platform};
    struct Case {
        std::vector<int> answer;
        bool right;
        std::optional<Mistake> mistake;
    };
    const Case cases[] = {
        {{0, 1, 0}, true, std::nullopt},
        {{4, 7, 4}, true, std::nullopt}, // only the ranks' order counts
        {{0, 1, 2}, false, std::nullopt},
        {{0, 0, 0}, false, std::nullopt},
        {{1, 2, 0}, false, Mistake::OrderOfReceptions},
        {{0, 2, 1}, false, Mistake::OtherFrame},
        {{0, 1}, false, std::nullopt}, // not an answer for three events
        {{}, false, std::nullopt},
    };
    for (const Case& c : cases) {
        const Verdict v = Judge::judge(s, e, ranks(c.answer));
        EXPECT_EQ(v.right, c.right) << ::testing::PrintToString(c.answer);
        EXPECT_EQ(v.mistake, c.mistake) << ::testing::PrintToString(c.answer);
    }
    // With a tolerance the step gives, events 0.05 apart are simultaneous.
    s.tolerance = 0.1;
    e.right.times = {2, 2.05, 3};
    EXPECT_TRUE(Judge::judge(s, e, ranks({0, 0, 1})).right);
    EXPECT_FALSE(Judge::judge(s, e, ranks({0, 1, 2})).right);
}

TEST(Judge, RanksGroupTimesWithinTheToleranceFromTheGroupsFirst)
{
    EXPECT_EQ(Judge::ranks({3, 1, 3}, 0), (std::vector<int>{1, 0, 1}));
    // 0, 0.08 and 0.16: the third is 0.16 after the group's first, a group of its own.
    EXPECT_EQ(Judge::ranks({0.16, 0, 0.08}, 0.1), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(Judge::denseRanks({5, 5, 9, 0}), (std::vector<int>{1, 1, 2, 0}));
}

TEST(Judge, PlacesInTheDiagram)
{
    Step s;
    s.kind = Kind::Spot;
    s.tolerance = 0.25;
    Expected e;
    e.right.point = {1.25, 2};
    Guess taken;
    taken.mistake = Mistake::OtherFrame;
    taken.value.point = {-0.5, 2.5};
    e.mistakes = {taken};
    EXPECT_TRUE(Judge::judge(s, e, point(1.25, 2)).right);
    EXPECT_TRUE(Judge::judge(s, e, point(1.4, 2.2)).right);   // 0.25 away
    EXPECT_FALSE(Judge::judge(s, e, point(1.45, 2.2)).right); // 0.28 away
    EXPECT_FALSE(Judge::judge(s, e, point(1.45, 2.2)).mistake);
    EXPECT_EQ(Judge::judge(s, e, point(-0.4, 2.4)).mistake, Mistake::OtherFrame);
}

TEST(Judge, LinesOfSimultaneity)
{
    // The train's line of simultaneity through (1, 2) in the platform's
    // diagram, at beta = 0.6: slope dt/dx = 0.6.
    Step s;
    s.kind = Kind::Line;
    s.tolerance = 0.1;
    Expected e;
    e.right.point = {1, 2};
    e.right.slope = 0.6;
    Guess flat;
    flat.mistake = Mistake::DiagramAxes;
    flat.value.point = {1, 2};
    flat.value.slope = 0;
    e.mistakes = {flat};
    EXPECT_TRUE(Judge::judge(s, e, point(1 + 0.6 * 2, 4)).right);
    EXPECT_TRUE(Judge::judge(s, e, point(1 - 0.6 * 3, -1)).right);
    EXPECT_FALSE(Judge::judge(s, e, point(1.05, 2.02)).right); // on the event: says nothing of the line
    EXPECT_FALSE(Judge::judge(s, e, point(1 - 0.6 * 2, 4)).right); // tilted the wrong way
    EXPECT_FALSE(Judge::judge(s, e, point(1 - 0.6 * 2, 4)).mistake);
    const Verdict flatAnswer = Judge::judge(s, e, point(1.02, 5));
    EXPECT_FALSE(flatAnswer.right);
    EXPECT_EQ(flatAnswer.mistake, Mistake::DiagramAxes);
    EXPECT_NEAR(Judge::distanceToLine({1, 0}, {0, 0}, 1), std::sqrt(0.5), 1e-12);
}

TEST(Judge, ChoicesAndTheMistakeTheTeacherTagged)
{
    Step s;
    s.kind = Kind::Choice;
    s.choices = {{{"A d'abord", "A first"}, true, ""},
                 {{"B d'abord", "B first"}, false, "orderOfReceptions"},
                 {{"ensemble", "together"}, false, ""}};
    EXPECT_TRUE(Judge::judge(s, {}, [] { Answer a; a.choice = 0; return a; }()).right);
    const Verdict tagged = Judge::judge(s, {}, [] { Answer a; a.choice = 1; return a; }());
    EXPECT_FALSE(tagged.right);
    EXPECT_EQ(tagged.mistake, Mistake::OrderOfReceptions);
    EXPECT_FALSE(Judge::judge(s, {}, [] { Answer a; a.choice = 2; return a; }()).mistake);
    for (int outside : {-1, 3, 1000})
        EXPECT_FALSE(Judge::judge(s, {}, [&] { Answer a; a.choice = outside; return a; }()).right) << outside;
}

TEST(Judge, AStepTheLaboratoryCannotComputeIsNeverRight)
{
    Expected e;
    e.right.number = 0;
    e.problem = {"l'horloge ne passe pas par l'événement", "the clock does not pass the event"};
    EXPECT_FALSE(Judge::judge(numberStep(1), e, number(0)).right);
}
