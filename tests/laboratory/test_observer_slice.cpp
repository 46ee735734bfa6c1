// What an observer finds along its line of simultaneity, for the train of
// Einstein (train 10 long at β = 0.6, γ = 1.25, lightning at x = ±4 at t = 0
// in the rails' frame), worked out by hand in each frame and physics; and the
// plot's pixels.
#include "laboratory/BuiltInScenarios.h"
#include "laboratory/Experiment.h"
#include "laboratory/LabPlot.h"
#include "laboratory/ObserverSlice.h"
#include "laboratory/ScenarioReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

using namespace laboratory;

namespace {

constexpr double Tight = 1e-9;

Scenario trainEinstein()
{
    const ReadResult read = BuiltInScenarios::load(QStringLiteral("train-einstein"),
                                                   QStringLiteral(KESTRAVO_SOURCE_DIR "/resources/scenarios"));
    EXPECT_TRUE(read.ok()) << read.error.toStdString();
    return read.scenario.value_or(Scenario{});
}

int clockNamed(const Experiment& lab, const char* name)
{
    for (int c = 0; c < int(lab.clocks().size()); ++c)
        if (lab.clocks()[std::size_t(c)].name.fr == QString::fromUtf8(name))
            return c;
    ADD_FAILURE() << "no clock " << name;
    return -1;
}

const ObserverSlice::ClockAt* clockAt(const ObserverSlice::Now& now, int clock)
{
    for (const auto& c : now.clocks)
        if (c.clock == clock)
            return &c;
    return nullptr;
}

} // namespace

// Train ends, passenger and platform clock: where they are and what they
// read, at several observer times, in both frames and both physics.
TEST(ObserverSlice, TrainAndClocksAlongTheLineOfSimultaneity)
{
    const Scenario scenario = trainEinstein();
    struct Case {
        Physics physics;
        int frame;
        double T;
        double rear, front;           // observer x of the train's ends
        double passengerX, passengerReads;
        double platformX, platformReads;
    };
    const Case cases[] = {
        // Rails: the train is 8 long (contracted), its clock runs slow.
        {Physics::Einstein, 0, 0, -4, 4, 0, 0, 0, 0},
        {Physics::Einstein, 0, 5, -1, 7, 3, 4, 0, 5},
        {Physics::Einstein, 0, -2.5, -5.5, 2.5, -1.5, -2, 0, -2.5},
        // Train: the train is 10 long at rest; the platform moves at -0.6, slow.
        {Physics::Einstein, 1, 0, -5, 5, 0, 0, 0, 0},
        {Physics::Einstein, 1, 5, -5, 5, 0, 5, -3, 4},
        // Galileo: no contraction, one time for all.
        {Physics::Galilee, 0, 5, -2, 8, 3, 5, 0, 5},
        {Physics::Galilee, 1, 5, -5, 5, 0, 5, -3, 5},
    };
    for (const Case& c : cases) {
        const Experiment lab(scenario, c.physics);
        const ObserverSlice slice(lab, lab.frames()[std::size_t(c.frame)]);
        const ObserverSlice::Now now = slice.at(c.T, 0.5);
        const auto where = ::testing::Message() << (c.physics == Physics::Einstein ? "Einstein" : "Galilée")
                                                << " frame " << c.frame << " T " << c.T;
        ASSERT_EQ(now.trains.size(), 1u) << where;
        EXPECT_NEAR(now.trains[0].rear, c.rear, Tight) << where;
        EXPECT_NEAR(now.trains[0].front, c.front, Tight) << where;
        const auto* passenger = clockAt(now, clockNamed(lab, "passager"));
        const auto* platform = clockAt(now, clockNamed(lab, "observateur du quai"));
        ASSERT_TRUE(passenger && platform) << where;
        EXPECT_NEAR(passenger->x, c.passengerX, Tight) << where;
        EXPECT_NEAR(passenger->reading, c.passengerReads, Tight) << where;
        EXPECT_NEAR(platform->x, c.platformX, Tight) << where;
        EXPECT_NEAR(platform->reading, c.platformReads, Tight) << where;
    }
}

// The lightning flashes where and while it happens in each frame: together
// on the rails, the front strike 6 s before the rear one on the train. Light
// runs at 1 from each strike.
TEST(ObserverSlice, FlashesAndPulses)
{
    const Experiment lab(trainEinstein(), Physics::Einstein);
    auto flashesAt = [&](int frame, double T) {
        std::vector<double> xs;
        for (const auto& f : ObserverSlice(lab, lab.frames()[std::size_t(frame)]).at(T, 0.4).flashes)
            if (lab.events()[std::size_t(f.event)].kind == Event::Kind::Flash)
                xs.push_back(f.x);
        std::sort(xs.begin(), xs.end());
        return xs;
    };
    EXPECT_EQ(flashesAt(0, -0.1), std::vector<double>{});
    ASSERT_EQ(flashesAt(0, 0.1).size(), 2u);
    EXPECT_NEAR(flashesAt(0, 0.1)[0], -4, Tight);
    EXPECT_NEAR(flashesAt(0, 0.1)[1], 4, Tight);
    EXPECT_EQ(flashesAt(0, 0.5), std::vector<double>{}) << "over after its flash time";
    // On the train: front at t' = -3, x' = 5; rear at t' = 3, x' = -5.
    ASSERT_EQ(flashesAt(1, -2.9).size(), 1u);
    EXPECT_NEAR(flashesAt(1, -2.9)[0], 5, Tight);
    ASSERT_EQ(flashesAt(1, 3.1).size(), 1u);
    EXPECT_NEAR(flashesAt(1, 3.1)[0], -5, Tight);

    std::vector<double> pulses;
    for (const auto& p : ObserverSlice(lab, lab.frames()[0]).at(2, 0.4).pulses)
        pulses.push_back(p.x);
    std::sort(pulses.begin(), pulses.end());
    const std::vector<double> expected{-6, -2, 2, 6};
    ASSERT_EQ(pulses.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(pulses[i], expected[i], Tight);
    EXPECT_TRUE(ObserverSlice(lab, lab.frames()[0]).at(-0.5, 0.4).pulses.empty()) << "no light before the strikes";
    // Seen from the train, light still runs at 1 from the front strike.
    const ObserverSlice train(lab, lab.frames()[1]);
    int fromFront = 0;
    for (const auto& p : train.at(-1, 0.4).pulses)
        fromFront += std::abs(std::abs(p.x - 5) - 2) < Tight;
    EXPECT_EQ(fromFront, 2);
}

// A free observer between the two frames; a traveller that turns back exists
// only along its legs.
TEST(ObserverSlice, FreeObserverAndTravellers)
{
    const Experiment lab(trainEinstein(), Physics::Einstein);
    const FrameChange half = lab.observer(0.3);
    const ObserverSlice slice(lab, half);
    const auto now = slice.at(2, 0.4);
    ASSERT_EQ(now.trains.size(), 1u);
    // The train's length for an observer it passes at the relative speed
    // (0.6 - 0.3) / (1 - 0.18).
    const double relative = 0.3 / 0.82;
    EXPECT_NEAR(now.trains[0].front - now.trains[0].rear, 10 * std::sqrt(1 - relative * relative), 1e-9);

    Scenario twins;
    twins.frames.push_back({QStringLiteral("terre"), {}, 0});
    Traveller rocket;
    rocket.legs = {{0.8, 5}, {-0.8, 5}};
    twins.objects.push_back(rocket);
    const Experiment trip(twins, Physics::Einstein);
    const ObserverSlice earth(trip, trip.frames()[0]);
    EXPECT_TRUE(earth.at(-1, 0.4).clocks.empty());
    ASSERT_EQ(earth.at(7.5, 0.4).clocks.size(), 1u);
    EXPECT_NEAR(earth.at(7.5, 0.4).clocks[0].x, 2, Tight);
    EXPECT_NEAR(earth.at(7.5, 0.4).clocks[0].reading, 7.5 * 0.6, Tight);
    EXPECT_TRUE(earth.at(10.5, 0.4).clocks.empty());
    // With no event at all, the scene still reaches the turning point.
    EXPECT_GE(earth.placeSpan().to, 4);
    EXPECT_LE(earth.placeSpan().from, 0);
}

// The times played cover every event of the frame, the places shown every
// clock and train over them.
TEST(ObserverSlice, SpansCoverTheEvents)
{
    const Experiment lab(trainEinstein(), Physics::Einstein);
    for (int frame : {0, 1}) {
        const ObserverSlice slice(lab, lab.frames()[std::size_t(frame)]);
        const Span times = slice.timeSpan();
        const Span places = slice.placeSpan();
        for (const Event& event : lab.events()) {
            const spacetime::Point p = slice.observed(event.at);
            EXPECT_LT(times.from, p.t);
            EXPECT_GT(times.to, p.t);
            EXPECT_LT(places.from, p.x);
            EXPECT_GT(places.to, p.x);
        }
        for (double T : {times.from, times.to})
            for (const auto& t : slice.at(T, 0).trains) {
                EXPECT_LE(places.from, std::min(t.rear, t.front));
                EXPECT_GE(places.to, std::max(t.rear, t.front));
            }
    }
    // Train frame: strikes at t' = -3 and 3, the last reception later still.
    const ObserverSlice train(lab, lab.frames()[1]);
    EXPECT_LT(train.timeSpan().from, -3);
}

TEST(LabPlot, SceneAndDiagramPixels)
{
    const LabPlot scene = LabPlot::scene({-10, 10}, QRectF(20, 0, 400, 300));
    EXPECT_DOUBLE_EQ(scene.px(-10), 20);
    EXPECT_DOUBLE_EQ(scene.px(10), 420);
    EXPECT_DOUBLE_EQ(scene.px(0), 220);
    EXPECT_DOUBLE_EQ(scene.xAt(scene.px(3.7)), 3.7);

    // Wider than tall: time fills the height, places are centred across.
    const LabPlot diagram = LabPlot::diagram({-5, 5}, {0, 20}, QRectF(0, 0, 400, 200));
    EXPECT_DOUBLE_EQ(diagram.scale(), 10);
    EXPECT_DOUBLE_EQ(diagram.py(0), 200);
    EXPECT_DOUBLE_EQ(diagram.py(20), 0);
    EXPECT_DOUBLE_EQ(diagram.px(-5), 150);
    EXPECT_DOUBLE_EQ(diagram.px(5), 250);
    // Light at 45 degrees.
    const QPointF a = diagram.point(2, 1), b = diagram.point(5, 4);
    EXPECT_DOUBLE_EQ(b.x() - a.x(), a.y() - b.y());
    // A span of nothing does not divide by zero.
    EXPECT_TRUE(std::isfinite(LabPlot::scene({3, 3}, QRectF(0, 0, 100, 10)).px(3)));
}

// A star where a traveller turns back, at rest in the reference frame: the
// twins' at x = d for the Earth; for the rocket going out (β = v, γ), whose
// line t′ = T meets it at t = T/γ + v d, at x′ = γ (d − v t) = d/γ − v T; in
// Galileo's physics at d − v T. Never an event.
TEST(ObserverSlice, AStarWhereTheTwinsTravellerTurns)
{
    const ReadResult read = BuiltInScenarios::load(QStringLiteral("jumeaux"),
                                                   QStringLiteral(KESTRAVO_SOURCE_DIR "/resources/scenarios"));
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    for (const auto& [v, d] : {std::pair{0.8, 4.0}, std::pair{0.6, 4.0}, std::pair{0.99, 10.0}}) {
        const ReadResult set = ScenarioReader::withValues(*read.scenario, {{QStringLiteral("v"), v}, {QStringLiteral("d"), d}});
        ASSERT_TRUE(set.ok()) << set.error.toStdString();
        const double gamma = 1 / std::sqrt(1 - v * v);
        for (const Physics physics : {Physics::Einstein, Physics::Galilee}) {
            const Experiment lab(*set.scenario, physics);
            ASSERT_EQ(ObserverSlice::stars(lab), std::vector<double>{d});
            for (const double T : {0.0, 2.5, d / v, 2 * d / v + 1}) {
                const ObserverSlice earth(lab, lab.frames()[0]);
                const ObserverSlice out(lab, lab.frames()[1]);
                const ObserverSlice back(lab, lab.frames()[2]);
                ASSERT_EQ(earth.bodiesAt(T).stars.size(), 1u);
                EXPECT_NEAR(earth.bodiesAt(T).stars[0].x, d, Tight);
                const bool einstein = physics == Physics::Einstein;
                const double seenOut = einstein ? d / gamma - v * T : d - v * T;
                const double seenBack = einstein ? d / gamma + v * T : d + v * T;
                EXPECT_NEAR(out.at(T, 1).stars.at(0).x, seenOut, Tight * (1 + std::abs(seenOut))) << v << " T " << T;
                EXPECT_NEAR(back.at(T, 1).stars.at(0).x, seenBack, Tight * (1 + std::abs(seenBack))) << v << " T " << T;
            }
        }
    }
}

// A traveller turning back anywhere gets its star: each change of leg whose
// velocity changes sign, across a pause at rest too; none for a leg that
// goes on the same way or a traveller that only stops; one star for two
// travellers turning at the same place.
TEST(ObserverSlice, AStarAtEveryPlaceATravellerTurnsBack)
{
    auto with = [](std::vector<std::vector<Leg>> travellers) {
        Scenario s;
        s.title = {QStringLiteral("t"), QStringLiteral("t")};
        s.frames = {{QStringLiteral("sol"), {QStringLiteral("sol"), QStringLiteral("ground")}, 0}};
        int n = 0;
        for (const std::vector<Leg>& legs : travellers)
            s.objects.push_back(Traveller{QStringLiteral("v%1").arg(++n), {QStringLiteral("v"), QStringLiteral("v")},
                                          {0, 1}, legs});
        return ObserverSlice::stars(Experiment(s, Physics::Einstein));
    };
    struct Row {
        std::vector<std::vector<Leg>> travellers;
        std::vector<double> stars;
    };
    const Row rows[] = {
        {{{{0.5, 4}, {-0.5, 4}}}, {3}},                          // out to x = 3 and back
        {{{{-0.5, 2}, {0.25, 4}, {-0.5, 2}}}, {0, 1}},           // turns twice
        {{{{0.5, 2}, {0, 3}, {-0.5, 2}}}, {2}},                  // rests at the star, then comes back
        {{{{0.5, 2}, {0.25, 4}}, {{0.5, 2}, {0, 5}}}, {}},       // goes on the same way; only stops
        {{{{0.5, 4}, {-0.5, 4}}, {{0.25, 8}, {-0.9, 1}}}, {3}},  // two turning at x = 3
    };
    for (const Row& row : rows)
        EXPECT_EQ(with(row.travellers), row.stars) << row.travellers.size() << " travellers, first with "
                                                    << row.travellers[0].size() << " legs";
}
