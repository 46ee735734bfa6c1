// The strokes the diagram draws at each second of a clock's own time: a
// clock at rest in the frame shown ticks every second of that frame, a
// moving one every γ seconds, γ worked out here from the speed.
#include "diagram/SpacetimePicture.h"
#include "spacetime/LessonModels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace spacetime;

TEST(ProperTimeTicks, EverySecondOfEachClocksOwnTime)
{
    int clocks = 0;
    for (int id = 0; id < LessonCount; ++id) {
        const LessonModel m = lessonModel(LessonId(id), spacetimePicture(777));
        const double beta = m.boost.velocity() / m.boost.c();
        const double gamma = m.boost.relativistic() ? 1 / std::sqrt(1 - beta * beta) : 1;
        for (const Worldline& w : m.worldlines) {
            if (w.kind != WorldlineKind::Clock)
                continue;
            ++clocks;
            const std::vector<Point> ticks = m.properTimeTicks(w, 1.0);
            const double span = std::fabs(m.reading(w, w.to) - m.reading(w, w.from));
            ASSERT_GE(ticks.size(), std::size_t(std::floor(span))) << "run " << id << " " << w.name;
            // In the clock's own frame consecutive strokes are one second
            // apart; seen from the other frame, γ seconds.
            const Referential own = w.restsIn;
            const Referential other = own == Referential::Rest ? Referential::Moving : Referential::Rest;
            for (std::size_t i = 1; i < ticks.size(); ++i) {
                EXPECT_NEAR(m.in(own, ticks[i]).t - m.in(own, ticks[i - 1]).t, 1.0, 1e-9) << id << " " << w.name;
                EXPECT_NEAR(m.in(other, ticks[i]).t - m.in(other, ticks[i - 1]).t, gamma, 1e-6 * gamma)
                    << id << " " << w.name;
            }
            for (const Point& p : ticks)
                EXPECT_NEAR(m.reading(w, p), std::round(m.reading(w, p)), 1e-9) << id << " " << w.name;
        }
    }
    EXPECT_GE(clocks, 10);
}

// "maintenant" of the train when A passes Bob crosses B where B reads 3.2 s.
TEST(ProperTimeTicks, BReadsThreePointTwoWhenAPassesBob)
{
    const LessonModel m = lessonModel(LessonId::TrainReference, spacetimePicture(777));
    const long frame = std::lround(m.mapping.referenceFrame); // A in front of Bob
    ASSERT_NEAR(m.now(frame), 0, 1e-9);
    for (const Worldline& w : m.worldlines)
        if (std::string(w.name) == "Horloge B") {
            const auto at = m.crossing(w, frame);
            ASSERT_TRUE(at.has_value());
            EXPECT_NEAR(m.reading(w, *at), 3.2, 1e-9);
            return;
        }
    ADD_FAILURE() << "no clock B";
}
