// The index by observer time finds exactly the flashes and pulses of the
// full scan (ObserverSlice::at), in the same order, for random scenarios,
// observers and times, including times on an event and on a flash's end;
// and, asked for a stretch of places, exactly the pulses in it.
#include "laboratory/Experiment.h"
#include "laboratory/ObserverSlice.h"
#include "laboratory/SliceIndex.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace laboratory;

namespace {

Scenario randomScenario(std::mt19937& random)
{
    std::uniform_real_distribution<double> place(-20, 20), time(-5, 30), beta(-0.9, 0.9);
    Scenario s;
    s.frames = {{QStringLiteral("a"), {QStringLiteral("a"), QStringLiteral("a")}, 0},
                {QStringLiteral("b"), {QStringLiteral("b"), QStringLiteral("b")}, beta(random)}};
    for (int i = 0; i < 6; ++i) {
        Clock c;
        c.id = QStringLiteral("c%1").arg(i);
        c.frame = i % 2;
        c.x = place(random);
        s.objects.emplace_back(c);
    }
    for (int i = 0; i < 4; ++i) {
        Blinker b;
        b.id = QStringLiteral("s%1").arg(i);
        b.frame = i % 2;
        b.x = place(random);
        b.period = 0.25 + 0.5 * std::generate_canonical<double, 32>(random);
        b.from = time(random);
        b.until = b.from + 10;
        b.direction = Direction(i % 3);
        s.objects.emplace_back(b);
    }
    for (int i = 0; i < 30; ++i) {
        NamedEvent e;
        e.id = QStringLiteral("e%1").arg(i);
        e.frame = i % 2;
        // Some events at the same time, so that ties are ordered too.
        e.t = i % 5 == 0 ? 1.0 : time(random);
        e.x = place(random);
        s.objects.emplace_back(e);
    }
    return s;
}

} // namespace

TEST(SliceIndex, FindsWhatTheFullScanFinds)
{
    std::mt19937 random(20261214);
    constexpr double FlashFor = 0.4;
    int flashes = 0, pulses = 0, culled = 0;
    std::uniform_real_distribution<double> place(-30, 30);
    for (int round = 0; round < 12; ++round) {
        const Scenario scenario = randomScenario(random);
        const Experiment lab(scenario, round % 2 ? Physics::Galilee : Physics::Einstein);
        ASSERT_FALSE(lab.events().empty());
        std::uniform_real_distribution<double> beta(-0.95, 0.95);
        for (const FrameChange& observer : {lab.frames()[0], lab.frames()[1], lab.observer(beta(random))}) {
            const ObserverSlice slice(lab, observer);
            const SliceIndex index(lab, observer);
            ASSERT_TRUE(index.serves(&lab, observer));
            ASSERT_FALSE(index.serves(&lab, lab.observer(observer.beta() + 0.01)));
            std::vector<double> times;
            const Span span = slice.timeSpan();
            std::uniform_real_distribution<double> anyTime(span.from - 2, span.to + 2);
            for (int i = 0; i < 40; ++i)
                times.push_back(anyTime(random));
            // On an event, and where its flash ends.
            for (std::size_t e = 0; e < lab.events().size(); e += 7) {
                const double t = slice.observed(lab.events()[e].at).t;
                times.insert(times.end(), {t, t + FlashFor, t - 1e-12});
            }
            for (double T : times) {
                const ObserverSlice::Now now = slice.at(T, FlashFor);
                const auto found = index.flashes(T, FlashFor);
                ASSERT_EQ(found.size(), now.flashes.size()) << "T = " << T;
                for (std::size_t i = 0; i < found.size(); ++i) {
                    EXPECT_EQ(found[i].event, now.flashes[i].event);
                    EXPECT_EQ(found[i].x, now.flashes[i].x);
                    EXPECT_EQ(found[i].age, now.flashes[i].age);
                }
                const auto flying = index.pulses(T);
                ASSERT_EQ(flying.size(), now.pulses.size()) << "T = " << T;
                for (std::size_t i = 0; i < flying.size(); ++i) {
                    EXPECT_EQ(flying[i].pulse, now.pulses[i].pulse);
                    EXPECT_EQ(flying[i].x, now.pulses[i].x);
                }
                // Within a stretch of places: exactly those of the full
                // scan that lie in it, some of them right on its ends.
                std::uniform_int_distribution<std::size_t> pick(0, now.pulses.size());
                const std::size_t first = pick(random), second = pick(random);
                const double a = first < now.pulses.size() ? now.pulses[first].x : place(random);
                const double b = second < now.pulses.size() ? now.pulses[second].x : place(random);
                const Span within{std::min(a, b), std::max(a, b)};
                std::vector<ObserverSlice::PulseAt> inside;
                for (const ObserverSlice::PulseAt& p : now.pulses)
                    if (p.x >= within.from && p.x <= within.to)
                        inside.push_back(p);
                const auto seen = index.pulses(T, within);
                ASSERT_EQ(seen.size(), inside.size()) << "T = " << T;
                for (std::size_t i = 0; i < seen.size(); ++i) {
                    EXPECT_EQ(seen[i].pulse, inside[i].pulse);
                    EXPECT_EQ(seen[i].x, inside[i].x);
                }
                flashes += int(found.size());
                pulses += int(flying.size());
                culled += int(now.pulses.size() - seen.size());
            }
        }
    }
    // The cases did find things, not only empty answers.
    EXPECT_GT(flashes, 500);
    EXPECT_GT(pulses, 500);
    EXPECT_GT(culled, 100);
}
