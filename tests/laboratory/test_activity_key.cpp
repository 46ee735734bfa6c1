// The built-in activities' right answers, as the laboratory computes them,
// against their textbook values, at the scenarios' quantities and at others;
// the mistakes' values the judge is handed; and the activity field read from
// a scenario file and written back, a file without it read as before.
#include "BuiltInScenario.h"

#include "activity/Judge.h"
#include "laboratory/ActivityKey.h"
#include "laboratory/ScenarioWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace laboratory;
using activity::Kind;
using activity::Mistake;

namespace {

Scenario withValues(const QString& name, const QuantityValues& values)
{
    const ReadResult read = BuiltInScenarios::open(name, values);
    EXPECT_TRUE(read.ok()) << read.error.toStdString();
    return read.scenario.value_or(Scenario{});
}

std::vector<double> ranks(const activity::Expected& e)
{
    std::vector<double> r;
    for (int rank : activity::Judge::ranks(e.right.times, 1e-9))
        r.push_back(rank);
    return r;
}

// One number a step: the right number, or an order's ranks, or a line's slope.
std::vector<double> answers(const Scenario& s)
{
    const ActivityKey key(s);
    std::vector<double> list;
    for (const activity::Step& step : s.activity->steps) {
        const activity::Expected e = key.expected(step);
        EXPECT_TRUE(e.ok()) << e.problem.fr;
        switch (step.kind) {
        case Kind::Number: list.push_back(e.right.number); break;
        case Kind::Order: {
            const std::vector<double> r = ranks(e);
            list.push_back(r[0] == r[1] ? 0 : r[0] < r[1] ? -1 : 1); // 0: together; -1: the first listed first
            break;
        }
        case Kind::Line: list.push_back(e.right.slope); break;
        case Kind::Choice:
        case Kind::Spot: list.push_back(NAN); break;
        }
    }
    return list;
}

void expectNear(const std::vector<double>& got, const std::vector<double>& want, const char* what)
{
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < want.size(); ++i) {
        if (std::isnan(want[i]))
            EXPECT_TRUE(std::isnan(got[i])) << what << " step " << i + 1;
        else
            EXPECT_NEAR(got[i], want[i], 1e-9) << what << " step " << i + 1;
    }
}

// A built-in activity's steps judged against its key: judged(step, answer).
struct Judged {
    Scenario scenario;
    ActivityKey key;
    explicit Judged(const char* name)
        : scenario(builtInScenario(QString::fromLatin1(name)))
        , key(scenario)
    {
    }
    activity::Verdict operator()(std::size_t step, const activity::Answer& answer) const
    {
        const activity::Step& s = scenario.activity->steps.at(step);
        return activity::Judge::judge(s, key.expected(s), answer);
    }
};

} // namespace

TEST(ActivityKey, BuiltInActivitiesGiveTheirTextbookValues)
{
    // Einstein's train, rest length 10, struck at x = ±5 sqrt(1 - v²) of the
    // rails at t = 0: gamma = 1 / sqrt(1 - v²); the front strike at
    // t' = -gamma v x; the platform observer at 0 receives both at |x|; the
    // length in the rails 10 / gamma.
    // The twins, star at d, speed v: the traveller reads d / (gamma v) at the
    // turnaround, twice that at the reunion, 2 d / v in the Earth's frame;
    // the outgoing rocket's simultaneity has slope v in the Earth's diagram.
    // The pole (rest length Lp) and the barn (Lb): the pole Lp / gamma long in
    // the barn, the barn Lb / gamma in the pole; the doors together in the
    // barn, the front one opening gamma v Lb earlier in the pole.
    // Doppler: the source reads 10 / gamma passing the observer, at x' = 0 of
    // its own frame.
    // Time dilation: B, 4 ls away, reads 4 / v at the passing, the train clock
    // 4 / (gamma v), in the train too; its simultaneity has slope v.
    // The light clock L long: the train's middle clock reads L / 2 when the
    // flash from the rear reaches it; the train is L / gamma long in the rails.
    struct Case {
        const char* scenario;
        QuantityValues values;
        std::vector<double> want;
    };
    const Case cases[] = {
        // together in the rails; 4 s; t' = -1.25 * 0.6 * 4; front first in the train; 6 s; choice; 10 * 0.8
        {"train-einstein", {}, {0, 4, -3, -1, 6, NAN, 8}},
        {"train-einstein", {{QStringLiteral("v"), 0.8}}, {0, 3, -4, -1, 8, NAN, 6}},
        // 4 / (5/3 * 0.8) = 3; 6; 10; slope 0.8; two choices
        {"jumeaux", {}, {3, 6, 10, 0.8, NAN, NAN}},
        {"jumeaux", {{QStringLiteral("v"), 0.6}, {QStringLiteral("d"), 3}}, {4, 8, 10, 0.6, NAN, NAN}},
        // 10 * 0.8; together in the barn; the front door first in the pole; 1.25 * 0.6 * 8; 8 * 0.8; choice
        {"perche-grange", {}, {8, 0, 1, 6, 6.4, NAN}},
        {"perche-grange", {{QStringLiteral("v"), 0.8}, {QStringLiteral("Lb"), 6}}, {6, 0, 1, 8, 3.6, NAN}},
        {"doppler", {}, {8, 0, NAN, NAN, NAN}},
        {"doppler", {{QStringLiteral("v"), 0.8}, {QStringLiteral("T"), 2}}, {6, 0, NAN, NAN, NAN}},
        {"dilatation", {}, {5, 3, 3, 0.8, NAN}},
        {"dilatation", {{QStringLiteral("v"), 0.6}}, {20.0 / 3, 16.0 / 3, 16.0 / 3, 0.6, NAN}},
        {"horloge-lumiere", {}, {1.5, 2.4, NAN, NAN, NAN}},
        {"horloge-lumiere", {{QStringLiteral("v"), 0.8}, {QStringLiteral("L"), 5}}, {2.5, 3, NAN, NAN, NAN}},
    };
    for (const Case& c : cases) {
        const Scenario s = c.values.empty() ? builtInScenario(QString::fromLatin1(c.scenario))
                                            : withValues(QString::fromLatin1(c.scenario), c.values);
        ASSERT_TRUE(s.activity) << c.scenario;
        EXPECT_GE(s.activity->steps.size(), 4u);
        expectNear(answers(s), c.want, c.scenario);
    }
}

TEST(ActivityKey, TheCommonMistakesOfTheTrainAreRecognised)
{
    const Judged judged("train-einstein");
    auto number = [](double v) {
        activity::Answer a;
        a.number = v;
        return a;
    };
    auto order = [](std::vector<int> r) {
        activity::Answer a;
        a.ranks = std::move(r);
        return a;
    };
    // The front strike's time in the train: the passenger sees it at 2 s of his clock.
    EXPECT_TRUE(judged(2, number(-3)).right);
    EXPECT_EQ(judged(2, number(2)).mistake, Mistake::Reception);
    EXPECT_EQ(judged(2, number(0)).mistake, Mistake::OtherFrame); // the rails' t
    EXPECT_EQ(judged(2, number(0)).explanation.fr, "Vous avez répondu dans le référentiel « rails », pas dans celui demandé.");
    // Simultaneous in the rails: "front first" is the passenger's receptions.
    EXPECT_TRUE(judged(0, order({0, 0})).right);
    EXPECT_EQ(judged(0, order({0, 1})).mistake, Mistake::OrderOfReceptions);
    // In the train: "together" is what the platform observer receives.
    EXPECT_TRUE(judged(3, order({0, 1})).right);
    EXPECT_EQ(judged(3, order({0, 0})).mistake, Mistake::OrderOfReceptions);
    EXPECT_FALSE(judged(3, order({1, 0})).mistake);
    // The length: the rest length given.
    EXPECT_EQ(judged(6, number(10)).mistake, Mistake::RestLength);
    EXPECT_EQ(judged(6, number(12.5)).mistake, std::nullopt);
}

TEST(ActivityKey, TheTwinsMistakes)
{
    const Judged judged("jumeaux");
    activity::Answer a;
    a.number = 10; // the Earth's time for the traveller's reading
    EXPECT_EQ(judged(1, a).mistake, Mistake::CoordinateForProper);
    a.number = 6; // the traveller's proper time for the Earth frame's duration
    EXPECT_EQ(judged(2, a).mistake, Mistake::ProperForCoordinate);
    // The line of simultaneity: flat is the Earth's own.
    a.point = {5 + 0.8 * 2, 4 + 2};
    EXPECT_TRUE(judged(3, a).right);
    a.point = {5, 1};
    EXPECT_EQ(judged(3, a).mistake, Mistake::DiagramAxes);
    a.choice = 2;
    EXPECT_EQ(judged(4, a).mistake, Mistake::Galilean);
}

TEST(ActivityKey, TheCommonMistakesOfTheOtherBuiltInsAreRecognised)
{
    // A wrong number, and the mistake it is (none: a wrong number that is no
    // mistake the research names).
    struct Case {
        const char* scenario;
        std::size_t step;
        double answer;
        std::optional<Mistake> mistake;
    };
    const Case cases[] = {
        {"perche-grange", 0, 10, Mistake::RestLength}, // the pole's rest length
        {"perche-grange", 4, 8, Mistake::RestLength},  // the barn's
        {"perche-grange", 4, 7, std::nullopt},
        {"doppler", 0, 10, Mistake::CoordinateForProper}, // the ground's time of the passing
        {"doppler", 1, 6, Mistake::OtherFrame},           // where it is on the ground
        {"dilatation", 1, 5, Mistake::CoordinateForProper},
        {"dilatation", 2, 5, Mistake::OtherFrame},      // the rails' time between the passings
        {"horloge-lumiere", 1, 3, Mistake::RestLength},
    };
    for (const Case& c : cases) {
        const Judged judged(c.scenario);
        activity::Answer a;
        a.number = c.answer;
        const activity::Verdict v = judged(c.step, a);
        EXPECT_FALSE(v.right) << c.scenario << " step " << c.step + 1;
        EXPECT_EQ(v.mistake, c.mistake) << c.scenario << " step " << c.step + 1 << " answer " << c.answer;
    }
    // The doors: together in the barn, the front one first in the pole;
    // "together" in the pole is the barn's order, named as such.
    const Judged barn("perche-grange");
    auto order = [](std::vector<int> r) {
        activity::Answer a;
        a.ranks = std::move(r);
        return a;
    };
    EXPECT_TRUE(barn(1, order({0, 0})).right);
    EXPECT_TRUE(barn(2, order({1, 0})).right);
    EXPECT_FALSE(barn(2, order({0, 1})).right);
    EXPECT_EQ(barn(2, order({0, 0})).mistake, Mistake::OtherFrame);
}

TEST(ActivityKey, AStepTheScenarioCannotAnswerSaysWhy)
{
    Scenario s = builtInScenario(QStringLiteral("jumeaux"));
    activity::Step step;
    step.kind = Kind::Number;
    step.quantity = activity::Quantity::Reading;
    step.clock = "terre";
    step.event = "demi-tour"; // the Earth clock is not at the star
    step.tolerance = 0.1;
    const activity::Expected e = ActivityKey(s).expected(step);
    EXPECT_FALSE(e.ok());
    EXPECT_EQ(e.problem.fr, "« terre » ne passe pas par l'événement « demi-tour » : rien à y lire");
}

TEST(ActivityKey, TheActivityFieldIsReadWrittenBackAndCheckedInTheFile)
{
    const Scenario s = builtInScenario(QStringLiteral("train-einstein"));
    const ReadResult again = ScenarioReader::fromJson(ScenarioWriter::toJson(s));
    ASSERT_TRUE(again.ok()) << again.error.toStdString();
    EXPECT_EQ(*again.scenario, s);

    Scenario without = s;
    without.activity.reset();
    const QByteArray bytes = ScenarioWriter::toJson(without);
    EXPECT_FALSE(bytes.contains("activity"));
    const ReadResult plain = ScenarioReader::fromJson(bytes);
    ASSERT_TRUE(plain.ok());
    EXPECT_FALSE(plain.scenario->activity);

    QByteArray spoilt = ScenarioWriter::toJson(s);
    spoilt.replace("\"observer\": \"quai\"", "\"observer\": \"chef-de-gare\"");
    const ReadResult refused = ScenarioReader::fromJson(spoilt);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error.toStdString(),
              "activity.steps[1].observer : aucune horloge, aucun train, aucun voyageur ne s'appelle « chef-de-gare »");
}
