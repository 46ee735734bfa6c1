// The laboratory near c and at the format's limits: numbers right to the last
// digit the table writes, one reception where light meets a worldline, "the
// same place" judged in each clock's own frame, and caps that hold.
#include "laboratory/Decimal.h"
#include "laboratory/Experiment.h"
#include "laboratory/Limits.h"
#include "laboratory/ScenarioReader.h"
#include "laboratory/ScenarioWriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace laboratory;

namespace {

LocalText named(const QString& fr)
{
    return {fr, fr + QStringLiteral(" (en)")};
}

Scenario base(std::vector<double> betas)
{
    Scenario s;
    s.title = named(QStringLiteral("limites"));
    s.commentary = named(QStringLiteral("Près de c."));
    s.frames.push_back({QStringLiteral("R"), named(QStringLiteral("rails")), 0});
    for (std::size_t f = 0; f < betas.size(); ++f)
        s.frames.push_back({QStringLiteral("F%1").arg(f + 1), named(QStringLiteral("F%1").arg(f + 1)), betas[f]});
    return s;
}

QString id(const Scenario& s)
{
    return QStringLiteral("o%1").arg(s.objects.size());
}

// The scenario as the reader accepts it (or the reader's message).
ReadResult reread(const Scenario& s)
{
    return ScenarioReader::fromJson(ScenarioWriter::toJson(s));
}

int receptionsAt(const Experiment& lab, const QString& clock)
{
    int count = 0;
    for (const Event& event : lab.events())
        if (event.kind == Event::Kind::Reception && lab.clocks()[std::size_t(event.clock)].name.fr == clock)
            ++count;
    return count;
}

// Lorentz transformations in extended precision, from the scenario's own
// figures: what the table's numbers are held against.
struct Exact {
    long double t, x;
};

Exact toReference(Exact p, long double beta)
{
    const long double gamma = 1 / std::sqrt(1 - beta * beta);
    return {gamma * (p.t + beta * p.x), gamma * (p.x + beta * p.t)};
}

Exact fromReference(Exact p, long double beta)
{
    return toReference(p, -beta);
}

} // namespace

TEST(LaboratoryPrecision, CoordinatesAndReadingsAreRightToTheLastDecimalUpToTheSpeedLimit)
{
    std::mt19937 random(20270104);
    auto real = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    double worst = 0;
    for (int round = 0; round < 40; ++round) {
        const double sign = round % 2 ? 1 : -1;
        Scenario s = base({sign * real(0.9, limits::speed), -sign * real(0.99, limits::speed), limits::speed});
        // Events and clocks in every frame, out to the format's largest numbers.
        for (int i = 0; i < 12; ++i) {
            const double scale = std::pow(10.0, real(0, 6));
            const int frame = i % 4;
            const double t = real(-1, 1) * scale, x = real(-1, 1) * scale;
            s.objects.push_back(NamedEvent{id(s), named(QStringLiteral("e%1").arg(i)), frame, t, x});
            s.objects.push_back(Clock{id(s), named(QStringLiteral("c%1").arg(i)), frame, x});
        }
        const ReadResult read = reread(s);
        ASSERT_TRUE(read.ok()) << read.error.toStdString();
        const Experiment lab(*read.scenario, Physics::Einstein);
        for (const Event& event : lab.events()) {
            const auto& named = std::get<NamedEvent>(s.objects[std::size_t(event.object)]);
            const long double sourceBeta = s.frames[std::size_t(named.frame)].beta;
            const Exact reference = toReference({named.t, named.x}, sourceBeta);
            for (int f = 0; f < int(s.frames.size()); ++f) {
                const Exact exact = fromReference(reference, s.frames[std::size_t(f)].beta);
                const spacetime::Point shown = lab.coordinates(event, f);
                worst = std::max({worst, double(std::abs(shown.t - exact.t)), double(std::abs(shown.x - exact.x))});
            }
            // The clock standing where the event is reads its frame's time.
            const int clock = event.object / 2; // objects go event, clock, event…
            const std::optional<double> reading = lab.reading(clock, event);
            ASSERT_TRUE(reading.has_value()) << named.name.fr.toStdString();
            worst = std::max(worst, std::abs(*reading - named.t));
        }
    }
    // Half a unit of the sixth decimal is where the written digit goes wrong.
    EXPECT_LT(worst, 0.25e-6) << "largest error " << worst;
}

TEST(LaboratoryPrecision, LightSentFromAWorldlineIsReceivedThereOnce)
{
    struct Case {
        double beta, t, x;
    };
    // Out to where the rails' coordinates of the second flash reach the
    // format's largest numbers.
    const Case cases[] = {{0.6, 0, 0},       {0.9, 1000, 1},        {0.99, -250, 40},       {0.999, 3e4, -1e4},
                          {0.9999, 1000, 1}, {-0.9999, 7000, 7000}, {0.9999, -7000, 5000}, {0.999, 3.7, -4e4}};
    for (const Case& c : cases) {
        for (Direction direction : {Direction::Left, Direction::Right, Direction::Both}) {
            Scenario s = base({c.beta});
            s.objects.push_back(Clock{id(s), named(QStringLiteral("C")), 1, c.x});
            s.objects.push_back(Clock{id(s), named(QStringLiteral("D")), 1, c.x + 1});
            s.objects.push_back(Flash{id(s), named(QStringLiteral("éclair")), 1, c.t, c.x, direction});
            // The same place on C's worldline, given in the rails' coordinates.
            const spacetime::Point onC = FrameChange(c.beta, Physics::Einstein).toReference({c.t + 10, c.x});
            s.objects.push_back(Flash{id(s), named(QStringLiteral("rails")), 0, onC.t, onC.x, direction});
            const ReadResult read = reread(s);
            ASSERT_TRUE(read.ok()) << read.error.toStdString();
            const Experiment lab(*read.scenario, Physics::Einstein);
            const std::string where = "beta " + std::to_string(c.beta) + " t' " + std::to_string(c.t) + " direction "
                + std::to_string(int(direction));
            EXPECT_EQ(receptionsAt(lab, QStringLiteral("C")), 2) << where;
            // D, a light second to the right in C's frame, sees the flashes
            // that go right, once each.
            EXPECT_EQ(receptionsAt(lab, QStringLiteral("D")), direction == Direction::Left ? 0 : 2) << where;
        }
    }
}

TEST(LaboratoryPrecision, TheSamePlaceIsJudgedInTheClocksOwnFrame)
{
    struct Case {
        const char* what;
        double beta;   // the clocks' frame
        double apart;  // their distance in their frame
        double t;      // the event's time in their frame
    };
    const Case cases[] = {
        {"a thousandth of a light second apart, at rest, at t = 1e6", 0, 0.001, 1e6},
        {"a light second apart at 0.9999 c, at t' = 1000", 0.9999, 1, 1000},
        {"a thousandth apart at -0.999 c, at t' = -3e5", -0.999, 1e-3, -3e5},
    };
    for (const Case& c : cases) {
        Scenario s = base({c.beta});
        const int frame = c.beta == 0 ? 0 : 1;
        s.objects.push_back(Clock{id(s), named(QStringLiteral("ici")), frame, 2});
        s.objects.push_back(Clock{id(s), named(QStringLiteral("à côté")), frame, 2 + c.apart});
        s.objects.push_back(NamedEvent{id(s), named(QStringLiteral("ici")), frame, c.t, 2});
        const ReadResult read = reread(s);
        ASSERT_TRUE(read.ok()) << read.error.toStdString();
        const Experiment lab(*read.scenario, Physics::Einstein);
        const Event& event = lab.events().front();
        const std::optional<double> here = lab.reading(0, event);
        ASSERT_TRUE(here.has_value()) << c.what;
        EXPECT_NEAR(*here, c.t, 1e-9 * std::abs(c.t)) << c.what;
        EXPECT_FALSE(lab.reading(1, event).has_value()) << c.what;
    }
}

TEST(LaboratoryPrecision, ABlinkerMakesTheFlashesTheReaderCounted)
{
    struct Case {
        double from, until, period;
        long long flashes;
    };
    // The last: a reading a rounding past `until` is counted once, never a
    // thousand times over for a tiny period.
    const Case cases[] = {{0, 5, 0.1, 51}, {0, 0, 1e-12, 1}, {2, 2, 1, 1},      {0, 4.5, 1, 5},
                          {-4, 0, 0.5, 9}, {0, 1, 1e-3, 1001}, {1, 1 + 1e-10, 1e-12, 101}};
    for (const Case& c : cases) {
        EXPECT_EQ(blinkCount(c.from, c.until, c.period), c.flashes) << c.from << " " << c.until << " " << c.period;
        Scenario s = base({});
        s.objects.push_back(Blinker{id(s), named(QStringLiteral("phare")), -1, 0, 0, c.period, c.from, c.until,
                                    Direction::Right});
        s.objects.push_back(Clock{id(s), named(QStringLiteral("loin")), 0, 10});
        const ReadResult read = reread(s);
        if (c.flashes > limits::blinks) {
            EXPECT_FALSE(read.ok());
            EXPECT_TRUE(read.error.contains(QStringLiteral("plus que les 500"))) << read.error.toStdString();
            continue;
        }
        ASSERT_TRUE(read.ok()) << read.error.toStdString();
        const Experiment lab(*read.scenario, Physics::Einstein);
        EXPECT_EQ(lab.pulses().size(), std::size_t(c.flashes)) << c.until << " " << c.period;
        EXPECT_EQ(receptionsAt(lab, QStringLiteral("loin")), c.flashes);
    }
}

TEST(LaboratoryPrecision, SpeedsPastTheLimitAreRefusedWithTheReadersMessage)
{
    struct Case {
        double beta;
        bool accepted;
    };
    const Case cases[] = {{limits::speed, true}, {-limits::speed, true}, {0.99991, false}, {-0.9999999999, false},
                          {0.999999, false}};
    for (const Case& c : cases) {
        for (bool asLeg : {false, true}) {
            Scenario s = base(asLeg ? std::vector<double>{} : std::vector<double>{c.beta});
            if (asLeg)
                s.objects.push_back(Traveller{id(s), named(QStringLiteral("fusée")), {0, 0}, {{c.beta, 10}}});
            else
                s.objects.push_back(Clock{id(s), named(QStringLiteral("C")), 1, 0});
            const ReadResult read = reread(s);
            EXPECT_EQ(read.ok(), c.accepted) << c.beta << (asLeg ? " leg" : " frame");
            if (!c.accepted) {
                EXPECT_TRUE(read.error.contains(QStringLiteral("dépasse la plus grande vitesse permise, 0.9999 c")))
                    << read.error.toStdString();
            }
        }
    }
}

TEST(LaboratoryPrecision, ReceptionsAreRefusedRatherThanCut)
{
    // Light from sources racing left in Galileo's physics crawls, and a
    // traveller zig-zagging faster meets each pulse once a leg.
    auto scenario = [] {
        Scenario s = base({-0.9});
        Traveller zigzag{id(s), named(QStringLiteral("zigzag")), {0, 0}, {}};
        for (int leg = 0; leg < limits::legs; ++leg)
            zigzag.legs.push_back({leg % 2 ? -0.5 : 0.5, 2});
        s.objects.push_back(zigzag);
        // Two sources racing left from the middle of the zigzag, 500 flashes each.
        for (double x : {0.5, 0.8})
            s.objects.push_back(Blinker{id(s), named(QStringLiteral("source")), -1, 1, x, 0.001, 0, 0.499,
                                        Direction::Right});
        return s;
    };
    // 1000 pulses and 20 legs: 20000 meetings at the most, all kept.
    ReadResult read = reread(scenario());
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    const Experiment galileo(*read.scenario, Physics::Galilee);
    EXPECT_FALSE(galileo.truncated());
    EXPECT_GT(receptionsAt(galileo, QStringLiteral("zigzag")), 1000);

    // Three such travellers would pass the cap of receptions: refused, the
    // message naming the cap.
    Scenario three = scenario();
    for (int copy = 0; copy < 2; ++copy) {
        Traveller more = std::get<Traveller>(three.objects.front());
        more.id = QStringLiteral("copie%1").arg(copy);
        three.objects.push_back(more);
    }
    read = reread(three);
    ASSERT_FALSE(read.ok());
    EXPECT_TRUE(read.error.contains(QStringLiteral("jusqu'à 60000 réceptions, plus que les 50000 permises")))
        << read.error.toStdString();
}

TEST(LaboratoryPrecision, LargeNumbersShowOnlyTheDigitsADoubleHolds)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {{123456789.1234567, "123456789.123457"}, {1000000000.5, "1000000000.5"},
                 {1234567890.123456, "1234567890.12346"}, {-98765432109.87654, "-98765432109.8765"},
                 {3e15 + 1, "3000000000000001"},     {0.1234564, "0.123456"}};
    for (const auto& c : cases)
        EXPECT_EQ(decimalText(c.value).toStdString(), c.text);
}
