// The laboratory's physics on random scenarios (fixed seed): what no change
// of frame may alter, checked against the scenario's own figures rather than
// the model's worldlines.
#include "laboratory/EventsTable.h"
#include "laboratory/Experiment.h"
#include "laboratory/ScenarioReader.h"
#include "laboratory/ScenarioWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

using namespace laboratory;

namespace {

// Makes the second text differ from the first by its suffix, so a swap or loss of one of the two
// shows when scenarios are compared after writing and reading.
LocalText named(const QString& fr)
{
    return {fr, fr + QStringLiteral(" (en)")};
}

// Draws scenarios from one generator, so each scenario depends on the seed and on every draw
// before it. Adding, removing or reordering a draw changes all the scenarios that follow. The
// draws stand in braced initialisers, which C++ evaluates left to right, so field order is draw
// order too. The standard distributions may give other values with another standard library, so
// tests must not rely on particular figures.
class RandomScenarios {
public:
    explicit RandomScenarios(unsigned seed)
        : m_random(seed)
    {
    }

    Scenario next()
    {
        Scenario s;
        s.title = named(QStringLiteral("aléatoire"));
        s.commentary = named(QStringLiteral("Un scénario tiré au hasard."));
        // One to four frames. The first is the reference and gets speed 0 without a draw; the
        // others stay below 0.95 c either way.
        const int frames = 1 + pick(0, 3);
        for (int f = 0; f < frames; ++f)
            s.frames.push_back({QStringLiteral("F%1").arg(f), named(QStringLiteral("R%1").arg(f)),
                                f == 0 ? 0 : real(-0.95, 0.95)});
        // The count is drawn once, in the loop's initialiser, and at least one resting clock is
        // made. An object's id and name number are the list's size before it is added, hence its
        // own index.
        for (int i = pick(1, 3); i > 0; --i)
            s.objects.push_back(Clock{id(s), named(QStringLiteral("horloge %1").arg(s.objects.size())), pick(0, frames - 1),
                                      real(-8, 8)});
        // The position drawn refers to the rear or to the middle of the train according to the
        // anchor, which the test of car clocks has to undo.
        for (int i = pick(0, 2); i > 0; --i)
            s.objects.push_back(Train{id(s), named(QStringLiteral("train %1").arg(s.objects.size())), pick(0, frames - 1),
                                      real(0.5, 12), pick(1, 4), pick(0, 1) ? Anchor::Rear : Anchor::Centre,
                                      real(-6, 6), {}});
        for (int i = pick(1, 2); i > 0; --i) {
            // The start is given as time, then position, in the reference frame. Each leg then has
            // a speed and a duration in reference time, at least 0.3.
            Traveller t{id(s), named(QStringLiteral("voyageur %1").arg(s.objects.size())), {real(-3, 3), real(-5, 5)}, {}};
            for (int leg = pick(1, 4); leg > 0; --leg)
                t.legs.push_back({real(-0.95, 0.95), real(0.3, 6)});
            s.objects.push_back(t);
            // Half of the travellers carry a blinker. Its carrier is the index of the object just
            // added, so this must directly follow the traveller's push_back. The end is left open,
            // and the frame and position are plain zeros since the carrier gives the place.
            if (pick(0, 1))
                s.objects.push_back(Blinker{id(s), named(QStringLiteral("balise %1").arg(s.objects.size())),
                                            int(s.objects.size()) - 1, 0, 0, real(0.4, 2), real(0, 1), std::nullopt,
                                            direction()});
        }
        for (int i = pick(1, 3); i > 0; --i)
            s.objects.push_back(Flash{id(s), named(QStringLiteral("éclair %1").arg(s.objects.size())), pick(0, frames - 1),
                                      real(-6, 6), real(-8, 8), direction()});
        // A carrier of -1 means the blinker rests in a frame. Its start lies in [-4, 0) and its
        // end in [1, 8), so the end always comes after the start.
        if (pick(0, 1))
            s.objects.push_back(Blinker{id(s), named(QStringLiteral("phare %1").arg(s.objects.size())), -1,
                                        pick(0, frames - 1), real(-5, 5), real(0.5, 3), real(-4, 0), real(1, 8),
                                        direction()});
        for (int i = pick(0, 2); i > 0; --i)
            s.objects.push_back(NamedEvent{id(s), named(QStringLiteral("événement %1").arg(s.objects.size())),
                                           pick(0, frames - 1), real(-6, 10), real(-8, 8)});
        return s;
    }

    double real(double low, double high) { return std::uniform_real_distribution<double>(low, high)(m_random); }
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

private:
    // Casts 0, 1 or 2, so it relies on Direction having exactly these three values.
    Direction direction() { return Direction(pick(0, 2)); }
    static QString id(const Scenario& s) { return QStringLiteral("o%1").arg(s.objects.size()); }

    std::mt19937 m_random;
};

// A traveller's proper time from its start to reference time t, from its legs.
double travellerProperTime(const Traveller& traveller, double t)
{
    // Adds, leg by leg, the reference time spent multiplied by sqrt(1 - beta²). With a start at 0,
    // a first leg at 0.6 lasting 5 and t = 3, the result is 3 × 0.8 = 2.4.
    double tau = 0;
    double at = traveller.start.t;
    for (const Leg& leg : traveller.legs) {
        // Cuts the leg at t. For a leg that begins after t the end falls before its start and
        // nothing is added, so a time before the journey gives 0 and a time after it gives the
        // whole journey.
        const double end = std::min(t, at + leg.duration);
        if (end > at)
            tau += (end - at) * std::sqrt(1 - leg.beta * leg.beta);
        at += leg.duration;
    }
    return tau;
}

// The squared interval with c = 1, positive when the time between the events exceeds the distance:
// dt = 5 and dx = 3 give 16. Its sign matters to callers that take the root.
double interval(spacetime::Point a, spacetime::Point b)
{
    const double dt = b.t - a.t, dx = b.x - a.x;
    return dt * dt - dx * dx;
}

// Shared by the tests that loop over random scenarios. The minimum counts of receptions and pairs
// asserted below depend on it, so lowering it may make them fail.
constexpr int ScenarioCount = 60;

} // namespace

TEST(LaboratoryPhysics, IntervalsAreTheSameInEveryFrame)
{
    RandomScenarios random(20261213);
    for (int n = 0; n < ScenarioCount; ++n) {
        const Experiment lab(random.next(), Physics::Einstein);
        std::vector<FrameChange> frames = lab.frames();
        // The observer's speed comes from the same generator as the scenarios, so this draw also
        // shifts the scenarios after it.
        frames.push_back(lab.observer(random.real(-0.99, 0.99))); // a free observer
        const std::vector<Event>& events = lab.events();
        // With fewer than two events the pair loops would run without checking anything.
        ASSERT_GE(events.size(), 2u);
        for (size_t i = 0; i < events.size(); ++i)
            for (size_t j = i + 1; j < events.size(); ++j) {
                const double reference = interval(events[i].at, events[j].at);
                for (const FrameChange& frame : frames) {
                    const double seen = interval(frame.fromReference(events[i].at), frame.fromReference(events[j].at));
                    // The tolerance grows with gamma², because coordinates grow with gamma and are
                    // then squared, so rounding is magnified before the large terms cancel. At
                    // 0.99 c gamma² is about 50.
                    ASSERT_NEAR(seen, reference, 1e-9 * (1 + std::abs(reference)) * frame.gamma() * frame.gamma())
                        << "scenario " << n << ", events " << i << " and " << j;
                }
            }
    }
}

TEST(LaboratoryPhysics, ReceptionsLieOnTheLightConeOfTheirEmission)
{
    RandomScenarios random(7);
    // Counted so that the test can't pass by finding no reception to check.
    int receptions = 0;
    for (int n = 0; n < ScenarioCount; ++n) {
        const Experiment lab(random.next(), Physics::Einstein);
        for (const Event& event : lab.events()) {
            if (event.kind != Event::Kind::Reception)
                continue;
            ++receptions;
            // Follows two indices: the reception names its pulse, and the pulse names the event
            // that emitted it.
            const Pulse& pulse = lab.pulses()[event.pulse];
            const spacetime::Point emission = lab.events()[pulse.event].at;
            for (const FrameChange& frame : lab.frames()) {
                const spacetime::Point a = frame.fromReference(emission), b = frame.fromReference(event.at);
                EXPECT_GE(b.t - a.t, -1e-9);
                EXPECT_NEAR(std::abs(b.x - a.x), b.t - a.t, 1e-9 * (1 + std::abs(b.t)));
                // The sign of the pulse's speed gives its direction. That sign is the same in
                // every frame here, since none of them reaches the speed of light. The small
                // margin admits a clock standing at the emission itself.
                EXPECT_GT((b.x - a.x) * pulse.speed, -1e-9) << "received behind the pulse";
            }
            // The receiving clock is there.
            EXPECT_NEAR(*lab.clocks()[event.clock].line.position(event.at.t), event.at.x, 1e-9);
        }
        // A clock that is always there (not a traveller) receives every pulse
        // that starts towards it, once; no other.
        for (int p = 0; p < int(lab.pulses().size()); ++p) {
            const Pulse& pulse = lab.pulses()[p];
            for (int c = 0; c < int(lab.clocks().size()); ++c) {
                // A clock does not count its own pulses, and one whose worldline has a finite end
                // may be gone before the light arrives, so neither fits the rule being tested.
                if (c == pulse.emitter || std::isfinite(lab.clocks()[c].line.end()))
                    continue;
                // Positive when the clock lies on the side the pulse goes to. A clock at 4 and an
                // emission at 1 give 3 for speed 1, and -3 for speed -1. No clock moves as fast as
                // light, so a clock ahead is always reached and one behind never is.
                const double ahead = (*lab.clocks()[c].line.position(pulse.emission.t) - pulse.emission.x) * pulse.speed;
                // So close to zero the sign is only rounding, and it would decide between one
                // reception and none.
                if (std::abs(ahead) < 1e-9)
                    continue; // there at the emission
                const long count = std::count_if(lab.events().begin(), lab.events().end(), [&](const Event& e) {
                    return e.kind == Event::Kind::Reception && e.pulse == p && e.clock == c;
                });
                EXPECT_EQ(count, ahead > 0 ? 1 : 0) << "scenario " << n << ", pulse " << p << ", clock " << c;
            }
        }
    }
    EXPECT_GT(receptions, 100);
}

TEST(LaboratoryPhysics, OrderOnAWorldlineAndProperTimeHoldInEveryFrame)
{
    RandomScenarios random(42);
    int pairs = 0;
    for (int n = 0; n < ScenarioCount; ++n) {
        const Scenario scenario = random.next();
        const Experiment lab(scenario, Physics::Einstein);
        std::vector<FrameChange> frames = lab.frames();
        frames.push_back(lab.observer(-0.99));
        frames.push_back(lab.observer(0.99));
        for (int c = 0; c < int(lab.clocks().size()); ++c) {
            std::vector<std::pair<double, spacetime::Point>> onLine; // reading, event
            // Events for which the clock has no reading are left out, so the list holds just what
            // happens on this worldline.
            for (const Event& event : lab.events())
                if (const std::optional<double> reading = lab.reading(c, event))
                    onLine.push_back({*reading, event.at});
            // Sorted by the clock's own reading, not by reference time; otherwise the order check
            // below would prove nothing in the reference frame.
            std::sort(onLine.begin(), onLine.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            // A clock refers back to its scenario object by index; the car clocks of one train all
            // lead to the same Train.
            const Object& object = scenario.objects[lab.clocks()[c].object];
            for (size_t k = 1; k < onLine.size(); ++k) {
                const auto& [tauA, a] = onLine[k - 1];
                const auto& [tauB, b] = onLine[k];
                // Below this gap the order in time would be decided by rounding.
                if (tauB - tauA < 1e-7)
                    continue; // the same event twice
                ++pairs;
                for (const FrameChange& frame : frames)
                    EXPECT_GT(frame.fromReference(b).t, frame.fromReference(a).t)
                        << "scenario " << n << ", clock " << c << ": order changed";
                // Proper time between the two events, from the scenario's figures.
                double expected;
                // A traveller's line bends between legs, so its proper time is a sum over them.
                // Any other clock moves uniformly, and the root of the interval is enough: dt = 5
                // and dx = 3 give 4.
                if (const auto* traveller = std::get_if<Traveller>(&object))
                    expected = travellerProperTime(*traveller, b.t) - travellerProperTime(*traveller, a.t);
                else
                    expected = std::sqrt(interval(a, b));
                EXPECT_NEAR(tauB - tauA, expected, 1e-9 * (1 + std::abs(expected)))
                    << "scenario " << n << ", clock " << c;
                // The reading at the event's reference time is the same.
                EXPECT_NEAR(*lab.reading(c, b.t), tauB, 1e-9 * (1 + std::abs(tauB)));
            }
        }
    }
    EXPECT_GT(pairs, 200);
}

TEST(LaboratoryPhysics, ClocksAtRestInAFrameShowItsTimeAndCarClocksItsSynchrony)
{
    RandomScenarios random(99);
    for (int n = 0; n < ScenarioCount; ++n) {
        const Scenario scenario = random.next();
        const Experiment lab(scenario, Physics::Einstein);
        for (int c = 0; c < int(lab.clocks().size()); ++c) {
            const ClockLine& clock = lab.clocks()[c];
            // Stays -1 for a traveller, which rests in no single frame and is skipped below.
            int frame = -1;
            double x = 0;
            if (const auto* resting = std::get_if<Clock>(&scenario.objects[clock.object])) {
                frame = resting->frame;
                x = resting->x;
            } else if (const auto* train = std::get_if<Train>(&scenario.objects[clock.object])) {
                frame = train->frame;
                // Brings both anchors to the rear end, so that one formula places the cars.
                const double rear = train->anchor == Anchor::Rear ? train->x : train->x - train->length / 2;
                // The clock sits in the middle of its car, cars being counted from 0 at the rear.
                // A train of length 12 with 4 cars, centred on 0, has its rear at -6 and its
                // clocks at -4.5, -1.5, 1.5 and 4.5.
                x = rear + train->length * (clock.car + 0.5) / train->cars;
            }
            if (frame < 0)
                continue;
            // At any time of its frame, it stands at x and reads that time.
            for (double t : {-3.0, 0.0, 2.5, 11.0}) {
                // Position and reading are asked by reference time, so the event is first
                // converted from the clock's own frame.
                const spacetime::Point event = lab.frames()[frame].toReference({t, x});
                EXPECT_NEAR(*lab.clocks()[c].line.position(event.t), event.x, 1e-9);
                EXPECT_NEAR(*lab.reading(c, event.t), t, 1e-9);
            }
        }
    }
}

TEST(LaboratoryPhysics, GalileosPhysicsHasOneTimeAndLightAtCFromItsSource)
{
    RandomScenarios random(1905);
    for (int n = 0; n < ScenarioCount; ++n) {
        const Scenario scenario = random.next();
        const Experiment lab(scenario, Physics::Galilee);
        const FrameChange observer = lab.observer(0.7);
        for (const Event& event : lab.events()) {
            for (int f = 0; f < int(lab.frames().size()); ++f)
                EXPECT_DOUBLE_EQ(lab.coordinates(event, f).t, event.at.t);
            EXPECT_DOUBLE_EQ(observer.fromReference(event.at).t, event.at.t);
            for (int c = 0; c < int(lab.clocks().size()); ++c) {
                // Travellers count from their own start, so they don't show the common time; they
                // are checked at the end of the loop.
                if (std::get_if<Traveller>(&scenario.objects[lab.clocks()[c].object]) != nullptr)
                    continue;
                if (const std::optional<double> reading = lab.reading(c, event)) {
                    EXPECT_NEAR(*reading, event.at.t, 1e-9);
                }
            }
            if (event.kind == Event::Kind::Reception) {
                const Pulse& pulse = lab.pulses()[event.pulse];
                const Event& emission = lab.events()[pulse.event];
                const double dt = event.at.t - emission.at.t;
                // Guards the division by dt below for a clock reached almost at once.
                if (dt > 1e-6) {
                    // Relative to its source, light moves at c.
                    double source = 0;
                    // A carried source has its clock's velocity, taken at the emission because a
                    // traveller changes speed between legs. A source that is no clock moves with
                    // its frame. From a source at 0.6, light goes at 1.6 or -0.4, and subtracting
                    // 0.6 leaves 1 or -1.
                    if (pulse.emitter >= 0)
                        source = *lab.clocks()[pulse.emitter].line.velocity(emission.at.t);
                    else if (const auto* flash = std::get_if<Flash>(&scenario.objects[emission.object]))
                        source = scenario.frames[flash->frame].beta;
                    else if (const auto* blinker = std::get_if<Blinker>(&scenario.objects[emission.object]))
                        source = scenario.frames[blinker->frame].beta;
                    EXPECT_NEAR(std::abs((event.at.x - emission.at.x) / dt - source), 1, 1e-9);
                }
            }
        }
        // No contraction: a train's length is its rest length in every frame.
        for (const TrainBody& train : lab.trains())
            EXPECT_NEAR(*train.front.position(1.5) - *train.rear.position(1.5),
                        std::get<Train>(scenario.objects[train.object]).length, 1e-9);
        // A traveller's clock reads the reference time elapsed since its start.
        for (const ClockLine& clock : lab.clocks()) {
            if (const auto* traveller = std::get_if<Traveller>(&scenario.objects[clock.object])) {
                // A quarter is shorter than the shortest leg drawn, 0.3, so every traveller is
                // still under way at that time.
                EXPECT_NEAR(*clock.line.reading(traveller->start.t + 0.25), 0.25, 1e-9);
            }
        }
    }
}

TEST(LaboratoryPhysics, FreeObserverAtTheSliderEnds)
{
    // Event (t = 5, x = 4) seen from observers at -0.99 c and 0.99 c, and back.
    for (double beta : {-0.99, 0.0, 0.6, 0.99}) {
        const FrameChange observer(beta, Physics::Einstein);
        // Worked out here from the Lorentz formulas, apart from the model. For 0.6, gamma is 1.25
        // and the event is seen at t = 1.25 × 2.6 = 3.25 and x = 1.25 × 1 = 1.25.
        const double gamma = 1 / std::sqrt(1 - beta * beta);
        const spacetime::Point seen = observer.fromReference({5, 4});
        EXPECT_NEAR(seen.t, gamma * (5 - beta * 4), 1e-9) << beta;
        EXPECT_NEAR(seen.x, gamma * (4 - beta * 5), 1e-9) << beta;
        const spacetime::Point back = observer.toReference(seen);
        EXPECT_NEAR(back.t, 5, 1e-9);
        EXPECT_NEAR(back.x, 4, 1e-9);
    }
}

TEST(LaboratoryPhysics, RandomScenariosSurviveTheWriterAndReader)
{
    RandomScenarios random(2718);
    for (int n = 0; n < ScenarioCount; ++n) {
        Scenario scenario = random.next();
        scenario.physics = n % 2 ? Physics::Galilee : Physics::Einstein;
        // With the parity of n above, six scenarios in a row cover all four pairings of physics
        // and units.
        scenario.units = n % 3 ? Units::Seconds : Units::Years;
        const QByteArray written = ScenarioWriter::toJson(scenario);
        const ReadResult read = ScenarioReader::fromJson(written);
        ASSERT_TRUE(read.ok()) << "scenario " << n << ": " << read.error.toStdString();
        // Equality is exact, with no tolerance, so the numbers must be written with enough digits
        // to read back as the same doubles.
        EXPECT_TRUE(*read.scenario == scenario) << "scenario " << n << "\n" << written.toStdString();
        EXPECT_EQ(ScenarioWriter::toJson(*read.scenario), written);
        // Both tables are computed with the same physics, whatever the scenario says, so a
        // difference can only come from the scenario's content.
        EXPECT_EQ(EventsTable(Experiment(*read.scenario, Physics::Einstein)).toTsv(),
                  EventsTable(Experiment(scenario, Physics::Einstein)).toTsv());
    }
}

TEST(LaboratoryPhysics, AFrameChangeTurnsThroughBoostsThatComposeToTheWholeChange)
{
    struct Case {
        double from, to, fraction;
        Physics physics;
        double expected;
    };
    const Case cases[] = {
        {0, 0.8, 0.5, Physics::Einstein, 0.5}, // rapidity halved: tanh(atanh(0.8) / 2)
        {0.8, 0, 0.5, Physics::Einstein, 0.5},
        {-0.6, 0.6, 0.5, Physics::Einstein, 0},
        {0.3, 0.3, 0.7, Physics::Einstein, 0.3},
        {0, 0.8, 0.5, Physics::Galilee, 0.4},
        {0.2, 0.9, 0, Physics::Einstein, 0.2}, // the ends are the two frames exactly
        {0.2, 0.9, 1, Physics::Einstein, 0.9},
        {0.2, 0.9, 1, Physics::Galilee, 0.9},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(turnedBeta(c.from, c.to, c.fraction, c.physics), c.expected, 1e-12)
            << c.from << " -> " << c.to << " at " << c.fraction;
    // Each quarter of the way is the same boost: four of them, added by the
    // relativistic velocity addition, make the whole change.
    const auto add = [](double u, double v) { return (u + v) / (1 + u * v); };
    const double quarter = turnedBeta(0, 0.9, 0.25, Physics::Einstein);
    EXPECT_NEAR(add(add(quarter, quarter), add(quarter, quarter)), 0.9, 1e-12);
    // The speed of the frame at three quarters as seen from the one at half way, by the
    // relativistic difference (u - v) / (1 - uv). Plain subtraction would give unequal steps.
    const double relative = (turnedBeta(-0.5, 0.7, 0.75, Physics::Einstein) - turnedBeta(-0.5, 0.7, 0.5, Physics::Einstein))
                            / (1 - turnedBeta(-0.5, 0.7, 0.75, Physics::Einstein) * turnedBeta(-0.5, 0.7, 0.5, Physics::Einstein));
    // The same difference for the first quarter, where v is -0.5 and both signs turn to plus.
    // Starting from a moving frame shows that the equal steps don't depend on starting at rest.
    const double relativeFirst = (turnedBeta(-0.5, 0.7, 0.25, Physics::Einstein) + 0.5)
                                 / (1 + turnedBeta(-0.5, 0.7, 0.25, Physics::Einstein) * 0.5);
    EXPECT_NEAR(relative, relativeFirst, 1e-12);
}

// A clock's worldline of many legs finds the piece of an instant or an event
// by a search: at a joint the later leg for an instant and the earlier for an
// event (the clock reads the same there), an event on the line found on the
// leg whose times hold it, one beside the line or outside its life not.
TEST(LaboratoryPhysics, AWorldlineOfManyLegsFindsThePieceOfAnInstantOrAnEvent)
{
    std::vector<laboratory::Worldline::Step> steps;
    for (int i = 0; i < 20; ++i)
        steps.push_back({(i % 3 - 1) * 0.45, 0.25 + 0.5 * (i % 4), 1 - 0.01 * i});
    const laboratory::Worldline line = laboratory::Worldline::chain({-3, 7}, steps);
    const auto& pieces = line.pieces();
    // The leg whose times hold t, the earlier at a joint; and its clock's reading.
    const auto legAt = [&](double t) {
        int i = 0;
        while (i + 1 < int(pieces.size()) && t > pieces[std::size_t(i)].to)
            ++i;
        return i;
    };
    std::mt19937 random(37);
    std::uniform_real_distribution<double> within(line.begin(), line.end());
    for (int i = 0; i < 2000; ++i) {
        const double t = i < 21 ? (i < 20 ? pieces[std::size_t(i)].from : line.end()) : within(random);
        SCOPED_TRACE(t);
        const std::optional<double> x = line.position(t);
        ASSERT_TRUE(x.has_value());
        const int leg = legAt(t);
        const auto& piece = pieces[std::size_t(leg)];
        EXPECT_EQ(line.pieceThrough({t, *x}), leg);
        ASSERT_TRUE(line.readingAt({t, *x}).has_value());
        EXPECT_NEAR(*line.readingAt({t, *x}), piece.reading(t), 1e-12);
        EXPECT_NEAR(*line.reading(t), piece.reading(t), 1e-12);
        EXPECT_EQ(line.pieceThrough({t, *x + 1e-3}), -1) << "a millimetre beside the line";
    }
    // At a joint an instant takes the later leg's velocity; outside its life, nothing.
    EXPECT_DOUBLE_EQ(*line.velocity(pieces[5].from), pieces[5].velocity);
    EXPECT_FALSE(line.reading(line.begin() - 0.1).has_value());
    EXPECT_FALSE(line.readingAt({line.end() + 0.1, *line.position(line.end())}).has_value());
    EXPECT_FALSE(line.readingAt({std::nan(""), 0}).has_value());
}
