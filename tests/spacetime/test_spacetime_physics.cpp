// The physics of the spacetime models: the numbers the lessons teach follow
// from their own figures, in both frames.
#include "diagram/SpacetimePicture.h"
#include "spacetime/LessonModels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using namespace spacetime;

namespace {

LessonModel lesson(LessonId id)
{
    return lessonModel(id, spacetimePicture(777));
}

// The event or worldline of that name.
template <typename T>
const T& named(const std::vector<T>& items, const char* name)
{
    for (const T& item : items)
        if (std::strcmp(item.name, name) == 0)
            return item;
    ADD_FAILURE() << "nothing named " << name;
    return items.front();
}

const SpacetimeEvent& eventNamed(const LessonModel& m, const char* name)
{
    return named(m.events, name);
}

const Worldline& lineNamed(const LessonModel& m, const char* name)
{
    return named(m.worldlines, name);
}

void expectPoint(Point p, double t, double x, const char* what)
{
    EXPECT_NEAR(p.t, t, 1e-9) << what;
    EXPECT_NEAR(p.x, x, 1e-9) << what;
}

} // namespace

TEST(SpacetimePhysics, TimeDilationReadsThreeSecondsOnTheTrain)
{
    const LessonModel m = lesson(LessonId::TimeDilation);
    EXPECT_NEAR(m.boost.velocity(), 0.8, 1e-12);
    EXPECT_NEAR(m.boost.gamma(), 5.0 / 3.0, 1e-12);
    ASSERT_EQ(m.events.size(), 2u);
    const SpacetimeEvent& atA = m.events[0];
    const SpacetimeEvent& atB = m.events[1];
    expectPoint(atA.rest, 0, 0, "front at A, rails");
    expectPoint(m.in(Referential::Moving, atA.rest), 0, 0, "front at A, train");
    expectPoint(atB.rest, 5, 4, "front at B, rails");
    expectPoint(m.in(Referential::Moving, atB.rest), 3, 0, "front at B, train");
    EXPECT_NEAR(m.reading(lineNamed(m, "Horloge du train (front)"), atB), 3, 1e-9);
    EXPECT_NEAR(m.reading(lineNamed(m, "Horloge B"), atB), 5, 1e-9);
    EXPECT_NEAR(m.reading(lineNamed(m, "Horloge A"), atA), 0, 1e-9);
}

TEST(SpacetimePhysics, TrainFrameReadingOfClocksAAndB)
{
    const LessonModel m = lesson(LessonId::TrainReference);
    EXPECT_NEAR(m.boost.velocity(), 0.8, 1e-12);
    const SpacetimeEvent& bobB = eventNamed(m, "Bob en face de B");
    const SpacetimeEvent& billA = eventNamed(m, "Bill en face de A");
    expectPoint(m.in(Referential::Moving, bobB.rest), 3, 0, "Bob faces B, train");
    expectPoint(bobB.rest, 5, 4, "Bob faces B, rails");
    EXPECT_NEAR(m.reading(lineNamed(m, "Horloge B"), bobB), 5, 1e-9);
    expectPoint(m.in(Referential::Moving, billA.rest), 3, -2.4, "Bill faces A, train: 2.4 behind Bob");
    expectPoint(billA.rest, 1.8, 0, "Bill faces A, rails");
    EXPECT_NEAR(m.reading(lineNamed(m, "Horloge A"), billA), 1.8, 1e-9);
    EXPECT_NEAR(m.reading(lineNamed(m, "Bill"), billA), 3, 1e-9);
    EXPECT_NEAR(m.reading(lineNamed(m, "Bob"), bobB), 3, 1e-9);
    // The same two events, one instant of the train, are 3.2 s apart on the rails.
    EXPECT_NEAR(bobB.rest.t - billA.rest.t, 3.2, 1e-9);
}

// The two arrivals of each case, timed from the emission, in both frames.
TEST(SpacetimePhysics, SimultaneityOfTheArrivalsInEachCase)
{
    struct Row {
        const char* name;
        LessonId lesson;
        bool togetherAtRest, togetherMoving;
    };
    const Row rows[] = {
        {"classical", LessonId::SimultaneityClassical, true, true},
        {"rockets' frame", LessonId::SimultaneityRockets, false, true},
        {"laboratory", LessonId::SimultaneityLab, false, true},
    };
    // In the laboratory the backward signal closes on the rear rocket at
    // 0.9 + 0.4 units a frame and the forward one gains 0.9 - 0.4 on the front
    // rocket: the rear arrival comes after 0.5 / 1.3 of the front one's time.
    const double labRatio = (0.9 - 0.4) / (0.9 + 0.4);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const LessonModel m = lesson(row.lesson);
        const SpacetimeEvent& emit = eventNamed(m, "Le vaisseau central émet les deux signaux");
        const SpacetimeEvent& rear = eventNamed(m, "Le signal atteint le vaisseau arrière");
        const SpacetimeEvent& front = eventNamed(m, "Le signal atteint le vaisseau avant");
        for (Referential f : {Referential::Rest, Referential::Moving}) {
            const double e = m.in(f, emit.rest).t;
            const double r = m.in(f, rear.rest).t - e;
            const double fr = m.in(f, front.rest).t - e;
            const bool together = f == Referential::Rest ? row.togetherAtRest : row.togetherMoving;
            if (together) {
                EXPECT_NEAR(r, fr, 1e-9);
            } else {
                EXPECT_LT(r, fr) << "the rear rocket's arrival comes first";
                EXPECT_NEAR(r / fr, labRatio, 1e-12);
            }
        }
    }
    // Speeds add: the arrivals stay together seen from any frame at all.
    const LessonModel classical = lesson(LessonId::SimultaneityClassical);
    for (double fraction : {-3.0, -1.0, 0.5, 2.0, 7.0}) {
        const Boost g = classical.boost.partial(fraction);
        EXPECT_NEAR(g.toMoving(classical.events[1].rest).t, g.toMoving(classical.events[2].rest).t, 1e-9);
    }
}

TEST(SpacetimePhysics, IntervalsAreTheSameInBothFramesForEveryPair)
{
    for (LessonId id : {LessonId::TimeDilation, LessonId::TrainReference, LessonId::SimultaneityRockets,
                        LessonId::SimultaneityLab}) {
        const LessonModel m = lesson(id);
        ASSERT_TRUE(m.boost.relativistic());
        ASSERT_EQ(m.boost.c(), 1.0);
        // Events and the ends of every worldline.
        std::vector<Point> points;
        for (const SpacetimeEvent& e : m.events)
            points.push_back(e.rest);
        for (const Worldline& w : m.worldlines) {
            points.push_back(w.from);
            points.push_back(w.to);
        }
        const Boost halfway = m.boost.partial(0.5);
        auto interval = [](Point a, Point b) {
            return (a.t - b.t) * (a.t - b.t) - (a.x - b.x) * (a.x - b.x);
        };
        for (std::size_t i = 0; i < points.size(); ++i)
            for (std::size_t j = i + 1; j < points.size(); ++j) {
                const double s = interval(points[i], points[j]);
                const double moving = interval(m.boost.toMoving(points[i]), m.boost.toMoving(points[j]));
                const double partway = interval(halfway.toMoving(points[i]), halfway.toMoving(points[j]));
                const double tolerance = 1e-9 * std::max(1.0, std::fabs(s));
                EXPECT_NEAR(moving, s, tolerance) << int(id) << " pair " << i << "," << j;
                EXPECT_NEAR(partway, s, tolerance) << int(id) << " pair " << i << "," << j;
            }
    }
}

TEST(SpacetimePhysics, BoostsComposeAndUndo)
{
    const Boost b = Boost::lorentz(0.8, 1, {2, -1});
    const Point p{3.5, 7.25};
    expectPoint(b.toRest(b.toMoving(p)), p.t, p.x, "there and back");
    expectPoint(b.partial(0).toMoving(p), p.t, p.x, "no boost");
    const Point full = b.toMoving(p), whole = b.partial(1).toMoving(p);
    expectPoint(whole, full.t, full.x, "the whole boost");
    // Two halves make the whole: rapidities add.
    const Boost half = b.partial(0.5);
    const Point twice = half.toMoving(half.toMoving(p));
    expectPoint(twice, full.t, full.x, "two half boosts");
    // The origin keeps its coordinates.
    expectPoint(b.toMoving({2, -1}), 2, -1, "origin");
    const Boost g = Boost::galilean(2, {1, 0});
    expectPoint(g.toMoving({3, 10}), 3, 6, "galilean");
}

// The lessons in metres run at 100 m/s: their train time agrees with the
// rails to far better than anything the table shows.
TEST(SpacetimePhysics, HundredMetresASecondIsClassical)
{
    for (LessonId id : {LessonId::RelativeVelocityRails, LessonId::RelativeVelocityTrain, LessonId::MovingLength}) {
        const LessonModel m = lesson(id);
        EXPECT_NEAR(m.boost.velocity(), 100, 1e-9);
        for (const SpacetimeEvent& e : m.events)
            EXPECT_NEAR(m.in(Referential::Moving, e.rest).t, e.rest.t, 1e-9) << e.name;
    }
    const LessonModel rails = lesson(LessonId::RelativeVelocityRails);
    expectPoint(rails.events[0].rest, 10, 0, "front at A");
    expectPoint(rails.events[1].rest, 20, 1000, "front at B");
    const LessonModel train = lesson(LessonId::RelativeVelocityTrain);
    expectPoint(train.in(Referential::Moving, train.events[0].rest), 1, 100, "post at B");
    expectPoint(train.in(Referential::Moving, train.events[1].rest), 2, 0, "post at A");
    // The post stands still on the rails.
    const Worldline& post = lineNamed(train, "Pylône");
    EXPECT_NEAR(post.from.x, post.to.x, 1e-6);
    const LessonModel length = lesson(LessonId::MovingLength);
    // The train's length that the clock measures: 100 m/s times 2,0 s.
    const Worldline& front = lineNamed(length, "Front du train");
    EXPECT_NEAR(front.to.x - front.to.t * 100, 0, 1e-6);
    EXPECT_NEAR(length.events[1].rest.t * length.boost.velocity(), 200, 1e-9);
}
