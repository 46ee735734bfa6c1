// What a clock sees: when the light of each event reaches it, against hand
// values in Einstein's train (v = 0.6 c, γ = 1.25: the strikes at x = ±4 of
// the rails at t = 0, at t' = ∓3, x' = ±5 of the train).
#include "BuiltInScenario.h"

#include "laboratory/SeenBy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace laboratory;

namespace {

// The train, with two more clocks at rest on the platform, placed apart, and
// two travellers: one at rest at x = -10 for 30 s, one at x = 20 for 1 s only.
Scenario trainWithWatchers()
{
    Scenario s = builtInScenario(QStringLiteral("train-einstein"));
    s.objects.push_back(Clock{QStringLiteral("gauche"), {QStringLiteral("gauche"), QStringLiteral("left")}, 0, -3});
    s.objects.push_back(Clock{QStringLiteral("droite"), {QStringLiteral("droite"), QStringLiteral("right")}, 0, 6});
    s.objects.push_back(
        Traveller{QStringLiteral("reste"), {QStringLiteral("reste"), QStringLiteral("stays")}, {0, -10}, {Leg{0, 30}}});
    s.objects.push_back(
        Traveller{QStringLiteral("parti"), {QStringLiteral("parti"), QStringLiteral("gone")}, {0, 20}, {Leg{0, 1}}});
    return s;
}

int clockOf(const Experiment& x, const char* id)
{
    for (int c = 0; c < int(x.clocks().size()); ++c)
        if (objectId(x.scenario().objects[std::size_t(x.clocks()[std::size_t(c)].object)]) == QLatin1String(id))
            return c;
    ADD_FAILURE() << "no clock " << id;
    return -1;
}

const Event& eventOf(const Experiment& x, const char* id)
{
    for (const Event& e : x.events())
        if (e.kind == Event::Kind::Flash && objectId(x.scenario().objects[std::size_t(e.object)]) == QLatin1String(id))
            return e;
    ADD_FAILURE() << "no event " << id;
    return x.events().front();
}

} // namespace

TEST(SeenBy, EachClockSeesTheStrikesWhenTheirLightArrives)
{
    const Experiment x(trainWithWatchers(), Physics::Einstein);
    struct Case {
        const char* observer;
        const char* event;
        std::optional<double> time; // in the observer's frame; none: never seen
        std::optional<double> reading;
    };
    const Case cases[] = {
        // The passenger runs into the front flash: seen at t' = -3 + 5, the rear one at 3 + 5.
        {"train", "eclair-avant", 2, 2},
        {"train", "eclair-arriere", 8, 8},
        // Halfway on the platform: both at once.
        {"quai", "eclair-avant", 4, 4},
        {"quai", "eclair-arriere", 4, 4},
        // Apart on the platform: at different times, each in its own order.
        {"gauche", "eclair-avant", 7, 7},
        {"gauche", "eclair-arriere", 1, 1},
        {"droite", "eclair-avant", 2, 2},
        {"droite", "eclair-arriere", 10, 10},
        // A traveller's worldline, found piece by piece.
        {"reste", "eclair-arriere", 6, 6},
        {"reste", "eclair-avant", 14, 14},
        // Gone before the light arrives.
        {"parti", "eclair-avant", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.observer) + " / " + c.event);
        const int clock = clockOf(x, c.observer);
        const std::optional<Sighting> seen = SeenBy::sighting(x, clock, eventOf(x, c.event));
        ASSERT_EQ(seen.has_value(), c.time.has_value());
        if (!seen)
            continue;
        EXPECT_NEAR(seen->time, *c.time, 1e-9);
        ASSERT_TRUE(seen->reading.has_value());
        EXPECT_NEAR(*seen->reading, *c.reading, 1e-9);
        // The reception lies on the clock's worldline and on the event's light cone.
        const std::optional<double> where = x.clocks()[std::size_t(clock)].line.position(seen->at.t);
        ASSERT_TRUE(where.has_value());
        EXPECT_NEAR(seen->at.x, *where, 1e-9);
        const spacetime::Point e = eventOf(x, c.event).at;
        EXPECT_NEAR(seen->at.t - e.t, std::abs(seen->at.x - e.x), 1e-9);
    }
}

TEST(SeenBy, InGalileosPhysicsTheStrikesLightComesFromItsSourceOnTheRails)
{
    // The passenger at x = 0.6 t meets the front light (4 − t) at 2.5 and the rear (−4 + t) at 10.
    const Experiment x(trainWithWatchers(), Physics::Galilee);
    const int passenger = clockOf(x, "train");
    const SeenBy seen(x, passenger);
    struct Case {
        const char* event;
        double time;
    };
    for (const Case c : {Case{"eclair-avant", 2.5}, Case{"eclair-arriere", 10}}) {
        SCOPED_TRACE(c.event);
        const Event& e = eventOf(x, c.event);
        const std::optional<Sighting>& s = seen.sightings()[std::size_t(&e - x.events().data())];
        ASSERT_TRUE(s.has_value());
        EXPECT_NEAR(s->time, c.time, 1e-9);
        EXPECT_NEAR(s->at.x, 0.6 * c.time, 1e-9);
        ASSERT_TRUE(s->reading.has_value());
        EXPECT_NEAR(*s->reading, c.time, 1e-9);
        // The table's row and the one event asked agree.
        const std::optional<Sighting> one = SeenBy::sighting(x, passenger, e);
        ASSERT_TRUE(one.has_value());
        EXPECT_EQ(one->time, s->time);
    }
}

TEST(SeenBy, ClocksAtRestInOneFrameSeeAtDifferentTimesYetGiveTheStrikesOneTime)
{
    const Experiment x(trainWithWatchers(), Physics::Einstein);
    for (const char* observer : {"quai", "gauche", "droite"}) {
        SCOPED_TRACE(observer);
        const int clock = clockOf(x, observer);
        const SeenBy seen(x, clock);
        EXPECT_EQ(seen.frame(), 0);
        ASSERT_EQ(seen.sightings().size(), x.events().size());
        const double here = x.clocks()[std::size_t(clock)].x;
        for (const char* strike : {"eclair-avant", "eclair-arriere"}) {
            const Event& e = eventOf(x, strike);
            const std::optional<Sighting>& s = seen.sightings()[std::size_t(&e - x.events().data())];
            ASSERT_TRUE(s.has_value());
            // The light's travel taken off: the strike's one time in the rails.
            EXPECT_NEAR(s->time - std::abs(here - x.coordinates(e, 0).x), 0.0, 1e-9);
        }
    }
    const SeenBy left(x, clockOf(x, "gauche"));
    const SeenBy right(x, clockOf(x, "droite"));
    const std::size_t front = std::size_t(&eventOf(x, "eclair-avant") - x.events().data());
    EXPECT_GT(std::abs(left.sightings()[front]->time - right.sightings()[front]->time), 1.0);
    // The passenger's frame is the train's.
    EXPECT_EQ(SeenBy(x, clockOf(x, "train")).frame(), 1);
    // No such clock: nothing seen.
    EXPECT_TRUE(SeenBy(x, 99).sightings().empty());
}
