// Mirrors: light reflected where it meets them, in both physics; the light
// clock's ticks in the train's frame and the rails'; the reflections a
// scenario allows, counted and capped.
#include "laboratory/BuiltInScenarios.h"
#include "laboratory/Commentary.h"
#include "laboratory/EventsTable.h"
#include "laboratory/Experiment.h"
#include "laboratory/Limits.h"
#include "laboratory/ObserverSlice.h"
#include "laboratory/ObjectProperties.h"
#include "laboratory/ScenarioReader.h"
#include "laboratory/ScenarioWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace laboratory;

namespace {

const QString ScenarioDirectory = QStringLiteral(KESTRAVO_SOURCE_DIR "/resources/scenarios");

LocalText named(const char* fr)
{
    return {QString::fromUtf8(fr), QString::fromUtf8(fr) + QStringLiteral(" (en)")};
}

// Within 1e-9 of the value's scale.
void expectClose(double seen, double expected, const std::string& what)
{
    EXPECT_NEAR(seen, expected, 1e-9 * (1 + std::abs(expected))) << what;
}

// A light clock: a train of rest length L at beta, its rear at x = 0 of its
// frame, a mirror at each end, and a flash sent forward from the rear at 0.
Scenario lightClock(double beta, double length, int reflections)
{
    Scenario s;
    s.title = named("horloge");
    s.commentary = named("Une horloge de lumière.");
    s.frames = {{QStringLiteral("rails"), named("rails"), 0}, {QStringLiteral("train"), named("train"), beta}};
    s.objects.push_back(Train{QStringLiteral("train"), named("train"), 1, length, 1, Anchor::Rear, 0, {}});
    s.objects.push_back(Mirror{QStringLiteral("arriere"), named("miroir arrière"), 0, MirrorPlace::Rear, 0, 0});
    s.objects.push_back(Mirror{QStringLiteral("avant"), named("miroir avant"), 0, MirrorPlace::Front, 0, 0});
    s.objects.push_back(Flash{QStringLiteral("eclair"), named("éclair"), 1, 0, 0, Direction::Right});
    s.reflections = reflections;
    return s;
}

std::vector<const Event*> reflectionsOn(const Experiment& lab, int object)
{
    std::vector<const Event*> found;
    for (const Event& e : lab.events())
        if (e.kind == Event::Kind::Reflection && e.object == object)
            found.push_back(&e);
    return found;
}

int reflectionCount(const Experiment& lab)
{
    int n = 0;
    for (const Event& e : lab.events())
        n += e.kind == Event::Kind::Reflection ? 1 : 0;
    return n;
}

} // namespace

// The flash comes back to the rear mirror every 2L/c of the train's time and
// every 2 gamma L / c of the rails': the way out, chasing the front mirror
// over the contracted length, and the shorter way back add up to it.
TEST(LaboratoryMirrors, LightClockTicksEveryTwoLengthsInTheTrainAndGammaTimesThatOnTheRails)
{
    struct Row {
        double beta;
        double length;
    };
    for (const Row row : {Row{0.6, 3}, Row{0.8, 1.5}, Row{0.3, 10}, Row{-0.5, 2}, Row{0.99, 1}, Row{0.9999, 4}}) {
        const Experiment lab(lightClock(row.beta, row.length, 8), Physics::Einstein);
        const double gamma = 1 / std::sqrt(1 - row.beta * row.beta);
        const std::vector<const Event*> ticks = reflectionsOn(lab, 1);
        const std::vector<const Event*> fronts = reflectionsOn(lab, 2);
        ASSERT_EQ(ticks.size(), 4u) << row.beta;
        ASSERT_EQ(fronts.size(), 4u) << row.beta;
        for (int k = 1; k <= 4; ++k) {
            const std::string what = "beta " + std::to_string(row.beta) + ", tick " + std::to_string(k);
            const spacetime::Point inTrain = lab.coordinates(*ticks[std::size_t(k - 1)], 1);
            expectClose(inTrain.t, 2 * k * row.length, what + " t'");
            expectClose(inTrain.x, 0, what + " x'");
            const spacetime::Point onRails = lab.coordinates(*ticks[std::size_t(k - 1)], 0);
            expectClose(onRails.t, 2 * k * gamma * row.length, what + " t");
            expectClose(onRails.x, row.beta * onRails.t, what + " x");
            // The front mirror half way, in the train's time.
            const spacetime::Point front = lab.coordinates(*fronts[std::size_t(k - 1)], 1);
            expectClose(front.t, (2 * k - 1) * row.length, what + " front t'");
            expectClose(front.x, row.length, what + " front x'");
        }
        // Out and back on the rails: (L/gamma)/(c - v) and (L/gamma)/(c + v).
        const double out = lab.coordinates(*fronts[0], 0).t;
        expectClose(out, row.length / gamma / (1 - row.beta), "out");
        expectClose(lab.coordinates(*ticks[0], 0).t - out, row.length / gamma / (1 + row.beta), "back");
    }
}

// In Galileo's physics light leaves a mirror at c relative to it: the clock
// ticks every 2L in every frame, since time is one.
TEST(LaboratoryMirrors, InGalileosPhysicsLightLeavesTheMirrorAtCRelativeToIt)
{
    for (const double beta : {0.6, -0.3}) {
        const Experiment lab(lightClock(beta, 3, 4), Physics::Galilee);
        const std::vector<const Event*> ticks = reflectionsOn(lab, 1);
        ASSERT_EQ(ticks.size(), 2u);
        expectClose(lab.coordinates(*ticks[0], 0).t, 6, "first tick");
        expectClose(lab.coordinates(*ticks[1], 0).t, 12, "second tick");
        for (const Pulse& pulse : lab.pulses())
            EXPECT_TRUE(std::abs(pulse.speed - (beta + 1)) < 1e-12 || std::abs(pulse.speed - (beta - 1)) < 1e-12)
                << pulse.speed;
    }
    // A mirror at rest sends back at c the light of a moving source.
    Scenario s = lightClock(0.5, 3, 1);
    s.objects = {Mirror{QStringLiteral("m"), named("miroir"), -1, MirrorPlace::Rear, 0, 6},
                 Flash{QStringLiteral("f"), named("éclair"), 1, 0, 0, Direction::Right}};
    for (const Physics physics : {Physics::Galilee, Physics::Einstein}) {
        const Experiment lab(s, physics);
        ASSERT_EQ(lab.pulses().size(), 2u);
        EXPECT_DOUBLE_EQ(lab.pulses()[1].speed, -1);
        const double arrival = physics == Physics::Galilee ? 6 / 1.5 : 6;
        expectClose(lab.pulses()[0].end, arrival, "reflected at");
    }
}

// Each reflection is an event on the mirror's worldline, where the light
// that meets it ends and the reflected light, going the other way, begins.
TEST(LaboratoryMirrors, AReflectionIsAnEventOnTheMirrorWhereOnePulseEndsAndTheNextBegins)
{
    for (const Physics physics : {Physics::Einstein, Physics::Galilee}) {
        const Experiment lab(lightClock(0.6, 3, 5), physics);
        ASSERT_EQ(lab.mirrors().size(), 2u);
        ASSERT_EQ(reflectionCount(lab), 5);
        for (const Event& e : lab.events()) {
            if (e.kind != Event::Kind::Reflection)
                continue;
            const MirrorLine& mirror = e.object == 1 ? lab.mirrors()[0] : lab.mirrors()[1];
            EXPECT_GE(mirror.line.pieceThrough(e.at), 0) << lab.name(e).fr.toStdString();
            const Pulse& incoming = lab.pulses()[std::size_t(e.pulse)];
            EXPECT_EQ(incoming.end, e.at.t);
            const int index = int(&e - lab.events().data());
            int next = 0;
            for (const Pulse& p : lab.pulses())
                if (p.event == index) {
                    ++next;
                    EXPECT_EQ(p.emission.t, e.at.t);
                    EXPECT_LT(p.speed * incoming.speed, 0) << "the other way";
                    EXPECT_EQ(p.reflections, incoming.reflections + 1);
                }
            EXPECT_EQ(next, 1);
        }
        EXPECT_EQ(lab.name(*reflectionsOn(lab, 2)[0]).fr, QStringLiteral("miroir avant réfléchit éclair"));
        EXPECT_EQ(lab.name(*reflectionsOn(lab, 1)[0]).fr, QStringLiteral("miroir arrière réfléchit éclair, reflet 1"));
        // The last pulse is stopped by the front mirror: no reflection left.
        EXPECT_TRUE(std::isfinite(lab.pulses().back().end));
    }
}

// A clock between the mirrors receives the light once a pass; a clock at a
// mirror once a reflection, never a second time from the reflected light.
TEST(LaboratoryMirrors, ClocksReceiveTheReflectedLightOnceACrossing)
{
    Scenario s = lightClock(0.6, 3, 6);
    s.objects.push_back(Clock{QStringLiteral("milieu"), named("milieu"), 1, 1});
    s.objects.push_back(Clock{QStringLiteral("bout"), named("bout"), 1, 3});
    for (const Physics physics : {Physics::Einstein, Physics::Galilee}) {
        const Experiment lab(s, physics);
        std::vector<double> middle, end;
        for (const Event& e : lab.events())
            if (e.kind == Event::Kind::Reception)
                (e.clock == 1 ? middle : e.clock == 2 ? end : middle).push_back(lab.coordinates(e, 1).t);
        // The car clock (clock 0, at 1.5) and the middle clock: 7 passes each.
        EXPECT_EQ(middle.size(), 14u);
        // At the front: 3 reflections, and the last light stopped there.
        ASSERT_EQ(end.size(), 4u);
        if (physics == Physics::Einstein)
            for (int k = 0; k < 4; ++k)
                expectClose(end[std::size_t(k)], 3 + 6 * k, "at the front mirror");
    }
}

// Two mirrors facing each other would reflect for ever: the scenario's
// count ends it, earliest reflections first, and light stops at the mirror
// that would have reflected it next.
TEST(LaboratoryMirrors, MirrorsFacingEachOtherReflectExactlyAsManyTimesAsAllowed)
{
    Scenario s = lightClock(0, 1, 0);
    s.objects = {Mirror{QStringLiteral("a"), named("a"), -1, MirrorPlace::Rear, 0, -1},
                 Mirror{QStringLiteral("b"), named("b"), -1, MirrorPlace::Rear, 0, 1},
                 Flash{QStringLiteral("f"), named("f"), 0, 0, 0, Direction::Both}};
    for (const int allowed : {0, 1, 7, limits::reflections}) {
        s.reflections = allowed;
        const Experiment lab(s, Physics::Einstein);
        EXPECT_EQ(reflectionCount(lab), allowed);
        EXPECT_EQ(int(lab.pulses().size()), 2 + allowed);
        double last = 0;
        for (const Pulse& p : lab.pulses()) {
            EXPECT_TRUE(std::isfinite(p.end)) << "every pulse stops at a mirror";
            last = std::max(last, p.end);
        }
        // Both pulses reflect together every 2 s after the first second.
        EXPECT_DOUBLE_EQ(last, 1 + 2 * ((allowed + 1) / 2));
    }
}

TEST(LaboratoryMirrors, AMirrorBehindTheLightOrAtItsSourceReflectsNothing)
{
    Scenario s = lightClock(0, 1, 5);
    s.objects = {Mirror{QStringLiteral("a"), named("a"), -1, MirrorPlace::Rear, 0, -2},
                 Mirror{QStringLiteral("b"), named("b"), -1, MirrorPlace::Rear, 0, 0},
                 Flash{QStringLiteral("f"), named("f"), 0, 0, 0, Direction::Right}};
    const Experiment lab(s, Physics::Einstein);
    EXPECT_EQ(reflectionCount(lab), 0);
    ASSERT_EQ(lab.pulses().size(), 1u);
    EXPECT_TRUE(std::isinf(lab.pulses()[0].end));
}

// The file's reflections are counted against the caps on light before
// anything is computed.
TEST(LaboratoryMirrors, TheReaderCountsTheAllowedReflectionsAgainstTheCaps)
{
    Scenario s = lightClock(0.6, 3, limits::reflections);
    for (int i = 0; i < 19; ++i)
        s.objects.push_back(Clock{QStringLiteral("h%1").arg(i), named("h"), 0, double(i)});
    const ReadResult refused = ScenarioReader::fromJson(ScenarioWriter::toJson(s));
    ASSERT_FALSE(refused.ok());
    EXPECT_TRUE(refused.error.startsWith(QStringLiteral("reflections : 1000 réflexions permises : 1001 impulsions")))
        << refused.error.toStdString();
    EXPECT_TRUE(refused.error.contains(QStringLiteral("20020 réceptions, plus que les 20000")))
        << refused.error.toStdString();
    // Without a mirror the count is no light at all.
    s.objects.erase(s.objects.begin() + 1, s.objects.begin() + 3);
    EXPECT_TRUE(ScenarioReader::fromJson(ScenarioWriter::toJson(s)).ok());
    s = lightClock(0.6, 3, 700);
    const ReadResult read = ScenarioReader::fromJson(ScenarioWriter::toJson(s));
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    EXPECT_EQ(read.scenario->reflections, 700);
}

// Every way to place a mirror goes through the writer and back, and the
// default count of reflections is left out of the file.
TEST(LaboratoryMirrors, MirrorsRoundTripThroughTheWriter)
{
    Scenario s = lightClock(0.6, 3, Scenario().reflections);
    s.objects.push_back(Mirror{QStringLiteral("milieu"), named("milieu"), 0, MirrorPlace::Offset, 0, 1.25});
    s.objects.push_back(Mirror{QStringLiteral("quai"), named("quai"), -1, MirrorPlace::Rear, 0, -7.5});
    const QByteArray bytes = ScenarioWriter::toJson(s);
    EXPECT_FALSE(bytes.contains("\"reflections\""));
    EXPECT_TRUE(bytes.contains("\"at\": 1.25"));
    EXPECT_TRUE(bytes.contains("\"at\": \"front\""));
    const ReadResult read = ScenarioReader::fromJson(bytes);
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    EXPECT_TRUE(*read.scenario == s);
    const Experiment lab(*read.scenario, Physics::Einstein);
    ASSERT_EQ(lab.mirrors().size(), 4u);
    EXPECT_EQ(lab.mirrors()[2].x, 1.25);
    EXPECT_EQ(lab.mirrors()[2].frame, 1);
    EXPECT_EQ(lab.mirrors()[3].x, -7.5);
    EXPECT_EQ(lab.mirrors()[3].frame, 0);
}

// The properties of a carried mirror: a train to ride on, where on it.
TEST(LaboratoryMirrors, PropertiesOfferTheTrainsBeforeAndThePlaceOnThem)
{
    const Scenario s = lightClock(0.6, 3, 2);
    const ObjectProperties front(s, 2, Language::French);
    std::vector<QString> labels;
    for (int i = 0; i < front.count(); ++i)
        labels.push_back(front.at(i).label);
    ASSERT_EQ(labels, (std::vector<QString>{QStringLiteral("Nom (français)"), QStringLiteral("Nom (anglais)"),
                                            QStringLiteral("Porteur"), QStringLiteral("Place sur le train")}));
    EXPECT_EQ(front.at(2).choices.last(), QStringLiteral("porté par train (Train)"));
    EXPECT_EQ(front.at(2).value.toInt(), 2);
    const std::optional<Object> offset = front.with(3, int(MirrorPlace::Offset));
    ASSERT_TRUE(offset);
    EXPECT_EQ(std::get<Mirror>(*offset).place, MirrorPlace::Offset);
    // Set at rest in the rails: the place on the train goes.
    const std::optional<Object> resting = front.with(2, 0);
    ASSERT_TRUE(resting);
    EXPECT_EQ(std::get<Mirror>(*resting).carrier, -1);
    EXPECT_EQ(std::get<Mirror>(*resting).frame, 0);
}

// The built-in light clock: its ticks at 6 s of the train's time and 7.5 s
// of the rails', one clock on the train receiving every pass.
TEST(LaboratoryMirrors, TheBuiltInLightClock)
{
    const ReadResult read = BuiltInScenarios::load(QStringLiteral("horloge-lumiere"), ScenarioDirectory);
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    EXPECT_EQ(read.scenario->title.fr, QStringLiteral("L'horloge de lumière"));
    EXPECT_EQ(read.scenario->title.en, QStringLiteral("The light clock"));
    const Experiment lab(*read.scenario, Physics::Einstein);
    EXPECT_DOUBLE_EQ(lab.frames()[1].beta(), 0.6);
    const std::vector<const Event*> ticks = reflectionsOn(lab, 1);
    ASSERT_EQ(ticks.size(), 3u);
    for (int k = 1; k <= 3; ++k) {
        expectClose(lab.coordinates(*ticks[std::size_t(k - 1)], 1).t, 6 * k, "train");
        expectClose(lab.coordinates(*ticks[std::size_t(k - 1)], 0).t, 7.5 * k, "rails");
    }
    int trainClock = 0;
    for (const Event& e : lab.events())
        trainClock += e.kind == Event::Kind::Reception && lab.clocks()[std::size_t(e.clock)].name.fr
                                                                  == QStringLiteral("horloge du train")
            ? 1
            : 0;
    EXPECT_EQ(trainClock, 7);
    const QString fr = Commentary::text(lab, Language::French);
    for (const char* part : {"γ = 1,25", "toutes les 6 s", "ne mesure que 2,4 sl", "dure 6 s", "arrière, 1,5 s",
                             "toutes les 7,5 s"})
        EXPECT_TRUE(fr.contains(QString::fromUtf8(part))) << part << " in " << fr.toStdString();
    EXPECT_TRUE(Commentary::text(lab, Language::English).contains(QStringLiteral("every 7.5 s")));
    EXPECT_TRUE(Commentary::text(Experiment(*read.scenario, Physics::Galilee), Language::French)
                    .contains(QStringLiteral("toutes les 6 s pour tous")));
}

// At any instant of any observer, a mirror is where its frame puts it and
// a pulse exists from its emission to the mirror that stops it.
TEST(LaboratoryMirrors, TheSliceShowsMirrorsAndLightOnlyBetweenItsMirrors)
{
    const Experiment lab(lightClock(0.6, 3, 2), Physics::Einstein);
    const ObserverSlice train(lab, lab.frames()[1]);
    for (const double t : {0.5, 2.0, 4.0, 7.0}) {
        const ObserverSlice::Now now = train.at(t, 0.1);
        ASSERT_EQ(now.mirrors.size(), 2u);
        expectClose(now.mirrors[0].x, 0, "rear");
        expectClose(now.mirrors[1].x, 3, "front");
        ASSERT_EQ(now.pulses.size(), 1u) << "t' = " << t;
        expectClose(now.pulses[0].x, t <= 3 ? t : t <= 6 ? 6 - t : t - 6, "light");
    }
    // Stopped at the front mirror at t' = 9, after the two reflections.
    EXPECT_TRUE(train.at(9.5, 0.1).pulses.empty());
    const ObserverSlice rails(lab, lab.frames()[0]);
    const ObserverSlice::Now now = rails.at(5, 0.1);
    ASSERT_EQ(now.mirrors.size(), 2u);
    expectClose(now.mirrors[1].x, 3 / 1.25 + 0.6 * 5, "front on the rails");
}
