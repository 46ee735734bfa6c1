// A lesson opened in the laboratory: the laboratory, computing from the
// lesson's setup alone, finds every event of the lesson's diagram where the
// lesson puts it, in both frames, with the same clock readings.
#include "laboratory/BuiltInScenarios.h"
#include "laboratory/Experiment.h"
#include "laboratory/LessonScenario.h"
#include "laboratory/ScenarioReader.h"
#include "laboratory/ScenarioWriter.h"
#include "spacetime/LessonModels.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace laboratory;
using spacetime::LessonId;
using spacetime::Referential;

namespace {

// Absolute tolerance for times, positions and clock readings alike. It does not scale with the
// value compared.
constexpr double Tight = 1e-9;

// Builds the lesson from one fixed picture geometry, so a given id gets the same inputs in each
// test. The car length callback ignores its first argument: a radius of 10 gives 40.
spacetime::LessonModel lesson(LessonId id)
{
    spacetime::PictureGeometry picture;
    picture.width = 777;
    picture.carLength = [](double, double radius) { return 4 * radius; };
    return spacetime::lessonModel(id, picture);
}

// Time and position must each agree within Tight; a match in one coordinate alone is not enough.
bool near(spacetime::Point a, spacetime::Point b)
{
    return std::abs(a.t - b.t) <= Tight && std::abs(a.x - b.x) <= Tight;
}

// Matches the French name and returns the first clock that has it. A missing name gives -1 without
// recording a failure, so callers check the index before they use it.
int clockNamed(const Experiment& lab, const char* name)
{
    for (int c = 0; c < int(lab.clocks().size()); ++c)
        if (lab.clocks()[std::size_t(c)].name.fr == QString::fromUtf8(name))
            return c;
    return -1;
}

// The lessons expected to convert into a scenario. An id added here goes through both the event
// comparison and the JSON round trip.
const LessonId Opening[] = {LessonId::TimeDilation, LessonId::TrainReference, LessonId::SimultaneityClassical,
                            LessonId::SimultaneityRockets, LessonId::SimultaneityLab};

} // namespace

TEST(LessonScenario, TheLaboratoryFindsEveryEventOfTheLessonInBothFramesWithItsClockReadings)
{
    for (LessonId id : Opening) {
        SCOPED_TRACE(int(id));
        const spacetime::LessonModel model = lesson(id);
        const std::optional<Scenario> scenario = LessonScenario::from(model);
        ASSERT_TRUE(scenario);
        // Uses the physics the scenario carries, since the classical lesson asks for Galileo's and
        // the others here would not agree with it.
        const Experiment lab(*scenario, scenario->physics);
        // Frames 0 and 1 are indexed below, so a different count ends the test here.
        ASSERT_EQ(lab.frames().size(), 2u);
        // No event of the laboratory's own beside the lesson's (a source
        // hearing its own flash, a reception counted twice).
        EXPECT_EQ(lab.events().size(), model.events.size());
        for (const spacetime::SpacetimeEvent& event : model.events) {
            SCOPED_TRACE(event.name);
            // The lesson's rest frame is paired with laboratory frame 0 and its moving frame with
            // frame 1; the search below relies on that order.
            const spacetime::Point rest = model.in(Referential::Rest, event.rest);
            const spacetime::Point moving = model.in(Referential::Moving, event.rest);
            const Event* found = nullptr;
            for (const Event& e : lab.events())
                if (near(lab.coordinates(e, 0), rest) && near(lab.coordinates(e, 1), moving))
                    found = &e;
            ASSERT_NE(found, nullptr) << "(" << rest.t << ", " << rest.x << ") / (" << moving.t << ", " << moving.x
                                      << ") not in the laboratory";
            // The event holds indices into the model's worldlines. Only those of kind Clock have a
            // reading to compare.
            for (int index : event.worldlines) {
                const spacetime::Worldline& line = model.worldlines[std::size_t(index)];
                if (line.kind != spacetime::WorldlineKind::Clock)
                    continue;
                const int clock = clockNamed(lab, line.name);
                ASSERT_GE(clock, 0) << line.name;
                // The reading is empty when the clock is not at the event, hence the assertion
                // before it is dereferenced.
                const std::optional<double> reading = lab.reading(clock, *found);
                ASSERT_TRUE(reading) << line.name;
                EXPECT_NEAR(*reading, model.reading(line, event), Tight) << line.name;
            }
        }
    }
}

TEST(LessonScenario, TrainLessonsAtFourFifthsOfCGiveTheirFiguresInTheTrainFrame)
{
    // (lesson, rest-frame event) -> train-frame event, and the clock that reads it.
    struct Case {
        LessonId lesson;
        spacetime::Point rails, train;
        const char* clock;
        double reading;
    };
    // With β = 0.8, γ = 5/3: t' = 5/3 (5 - 0.8 * 4) = 3 and x' = 5/3 (4 - 0.8 * 5) = 0. The clock
    // carried by the train reads 3 there, the one on the rails 5.
    const Case cases[] = {
        {LessonId::TimeDilation, {5, 4}, {3, 0}, "Horloge du train (front)", 3},
        {LessonId::TimeDilation, {5, 4}, {3, 0}, "Horloge B", 5},
        {LessonId::TrainReference, {5, 4}, {3, 0}, "Bob", 3},
        {LessonId::TrainReference, {5, 4}, {3, 0}, "Horloge B", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clock);
        const std::optional<Scenario> scenario = LessonScenario::from(lesson(c.lesson));
        ASSERT_TRUE(scenario);
        EXPECT_DOUBLE_EQ(scenario->frames[1].beta, 0.8);
        const Experiment lab(*scenario, Physics::Einstein);
        const Event* found = nullptr;
        // Searches by rails coordinates alone, so that a wrong train position fails in its own
        // check below.
        for (const Event& e : lab.events())
            if (near(lab.coordinates(e, 0), c.rails))
                found = &e;
        ASSERT_NE(found, nullptr);
        EXPECT_TRUE(near(lab.coordinates(*found, 1), c.train));
        const int clock = clockNamed(lab, c.clock);
        ASSERT_GE(clock, 0);
        // A missing reading becomes -1, which cannot match the expected 3 or 5, so it fails
        // without dereferencing an empty optional.
        EXPECT_NEAR(lab.reading(clock, *found).value_or(-1), c.reading, Tight);
    }
}

TEST(LessonScenario, TimeDilationMatchesTheBuiltInScenario)
{
    const ReadResult builtIn =
        BuiltInScenarios::load(QStringLiteral("dilatation"), QStringLiteral(KESTRAVO_SOURCE_DIR "/resources/scenarios"));
    ASSERT_TRUE(builtIn.ok());
    const Experiment reference(*builtIn.scenario, Physics::Einstein);
    const Experiment fromLesson(*LessonScenario::from(lesson(LessonId::TimeDilation)), Physics::Einstein);
    ASSERT_EQ(reference.events().size(), fromLesson.events().size());
    // Events are paired by index, so both experiments must list them in the same order. The equal
    // sizes asserted above keep the second index in range.
    for (std::size_t e = 0; e < reference.events().size(); ++e)
        for (int frame : {0, 1})
            EXPECT_TRUE(near(reference.coordinates(reference.events()[e], frame),
                             fromLesson.coordinates(fromLesson.events()[e], frame)));
}

TEST(LessonScenario, SimultaneitySignalsFollowTheLessonsPhysics)
{
    // Galileo's physics for the classical case (signals at 1 ± β in the
    // laboratory), Einstein's for the two relativistic ones.
    EXPECT_EQ(LessonScenario::from(lesson(LessonId::SimultaneityClassical))->physics, Physics::Galilee);
    EXPECT_EQ(LessonScenario::from(lesson(LessonId::SimultaneityRockets))->physics, Physics::Einstein);
    EXPECT_EQ(LessonScenario::from(lesson(LessonId::SimultaneityLab))->physics, Physics::Einstein);
    // In the rockets' frame the two arrivals are simultaneous; in the
    // laboratory's they are not.
    const Experiment rockets(*LessonScenario::from(lesson(LessonId::SimultaneityRockets)), Physics::Einstein);
    // Indexed by frame. Each reception adds one point to both lists, so the same position in each
    // is the same reception, and checking one list's size covers both.
    std::vector<spacetime::Point> arrivals[2];
    for (const Event& e : rockets.events())
        if (e.kind == Event::Kind::Reception)
            for (int frame : {0, 1})
                arrivals[frame].push_back(rockets.coordinates(e, frame));
    ASSERT_EQ(arrivals[1].size(), 2u);
    EXPECT_NEAR(arrivals[1][0].t, arrivals[1][1].t, Tight);
    // A margin far above Tight shows a real gap in time, not rounding; the absolute value accepts
    // either arrival first.
    EXPECT_GT(std::abs(arrivals[0][0].t - arrivals[0][1].t), 0.1);
}

TEST(LessonScenario, OnlyRelativisticLessonsOpenAndTheirScenariosReadBack)
{
    // For these lessons the two functions must agree: opens says no and from returns an empty
    // optional.
    for (LessonId id : {LessonId::RelativeVelocityRails, LessonId::RelativeVelocityTrain, LessonId::MovingLength}) {
        EXPECT_FALSE(LessonScenario::opens(id));
        EXPECT_FALSE(LessonScenario::from(lesson(id)));
    }
    // Saved from the laboratory, each reads back as it was.
    for (LessonId id : Opening) {
        SCOPED_TRACE(int(id));
        EXPECT_TRUE(LessonScenario::opens(id));
        const Scenario scenario = *LessonScenario::from(lesson(id));
        const ReadResult read = ScenarioReader::fromJson(ScenarioWriter::toJson(scenario));
        ASSERT_TRUE(read.ok()) << read.error.toStdString();
        // Uses Scenario's own equality, without the Tight tolerance applied to coordinates
        // elsewhere.
        EXPECT_TRUE(*read.scenario == scenario);
    }
}
