// The built-in laboratory scenarios, read from the shipped files: the facts
// each one teaches hold in its events, in Einstein's physics and, where the
// two differ, in Galileo's.
#include "laboratory/BuiltInScenarios.h"
#include "laboratory/Decimal.h"
#include "laboratory/EventsTable.h"
#include "laboratory/Experiment.h"
#include "laboratory/ObserverSlice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace laboratory;

namespace {

const QString ScenarioDirectory = QStringLiteral(KESTRAVO_SOURCE_DIR "/resources/scenarios");
constexpr double Tight = 1e-9;

Scenario builtIn(const char* name)
{
    const ReadResult read = BuiltInScenarios::load(QString::fromUtf8(name), ScenarioDirectory);
    EXPECT_TRUE(read.ok()) << name << ": " << read.error.toStdString();
    return read.scenario.value_or(Scenario{});
}

const Event& eventNamed(const Experiment& lab, const char* name)
{
    for (const Event& event : lab.events())
        if (lab.name(event).fr == QString::fromUtf8(name))
            return event;
    ADD_FAILURE() << "no event named " << name;
    static const Event none;
    return none;
}

int clockNamed(const Experiment& lab, const char* name)
{
    for (int c = 0; c < int(lab.clocks().size()); ++c)
        if (lab.clocks()[c].name.fr == QString::fromUtf8(name))
            return c;
    ADD_FAILURE() << "no clock named " << name;
    return -1;
}

int frameNamed(const Experiment& lab, const char* name)
{
    const std::vector<Frame>& frames = lab.scenario().frames;
    for (int f = 0; f < int(frames.size()); ++f)
        if (frames[f].name.fr == QString::fromUtf8(name))
            return f;
    ADD_FAILURE() << "no frame named " << name;
    return 0;
}

// The readings of `clock` at the receptions of pulses whose name starts with
// `pulse`, in order.
std::vector<double> receptionReadings(const Experiment& lab, int clock, const char* pulse)
{
    std::vector<double> readings;
    for (const Event& event : lab.events())
        if (event.kind == Event::Kind::Reception && event.clock == clock
            && lab.pulses()[event.pulse].name.fr.startsWith(QString::fromUtf8(pulse)))
            readings.push_back(*lab.reading(clock, event));
    std::sort(readings.begin(), readings.end());
    return readings;
}

void expectAll(const std::vector<double>& seen, const std::vector<double>& expected, const char* what)
{
    ASSERT_EQ(seen.size(), expected.size()) << what;
    for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_NEAR(seen[i], expected[i], Tight) << what << " #" << i;
}

void expectAt(const Experiment& lab, const char* event, const char* frame, double t, double x)
{
    const spacetime::Point p = lab.coordinates(eventNamed(lab, event), frameNamed(lab, frame));
    EXPECT_NEAR(p.t, t, Tight) << event << " in " << frame;
    EXPECT_NEAR(p.x, x, Tight) << event << " in " << frame;
}

} // namespace

TEST(LaboratoryBuiltIns, EveryOneReadsWithTitleAndCommentaryInBothLanguages)
{
    ASSERT_EQ(BuiltInScenarios::names(),
              QStringList({"train-einstein", "jumeaux", "perche-grange", "doppler", "dilatation", "horloge-lumiere"}));
    const QStringList titles{"Le train d'Einstein", "Les jumeaux", "La perche et la grange", "L'effet Doppler",
                             "La dilatation du temps", "L'horloge de lumière"};
    for (int i = 0; i < int(titles.size()); ++i) {
        const Scenario s = builtIn(BuiltInScenarios::names()[i].toUtf8().constData());
        EXPECT_EQ(s.title.fr, titles[i]);
        EXPECT_FALSE(s.title.en.isEmpty());
        EXPECT_GE(s.commentary.fr.count(QLatin1Char('.')), 2) << titles[i].toStdString();
        EXPECT_GE(s.commentary.en.count(QLatin1Char('.')), 2) << titles[i].toStdString();
    }
    const ReadResult unknown = BuiltInScenarios::load(QStringLiteral("../../etc/passwd"), ScenarioDirectory);
    EXPECT_FALSE(unknown.ok());
    EXPECT_TRUE(unknown.error.contains(QStringLiteral("n'est pas un scénario du programme")))
        << unknown.error.toStdString();
}

TEST(LaboratoryBuiltIns, EinsteinTrainStrikesAreSimultaneousOnlyForTheRails)
{
    const Experiment lab(builtIn("train-einstein"), Physics::Einstein);
    EXPECT_NEAR(lab.frames()[1].beta(), 0.6, Tight);
    ASSERT_EQ(lab.trains().size(), 1u);
    EXPECT_NEAR(*lab.trains()[0].rear.position(0), -4, Tight);
    EXPECT_NEAR(*lab.trains()[0].front.position(0), 4, Tight);
    expectAt(lab, "éclair avant", "rails", 0, 4);
    expectAt(lab, "éclair arrière", "rails", 0, -4);
    expectAt(lab, "éclair avant", "train", -3, 5);
    expectAt(lab, "éclair arrière", "train", 3, -5);

    const int passenger = clockNamed(lab, "passager");
    expectAll(receptionReadings(lab, passenger, "éclair avant"), {2}, "passenger, front flash");
    expectAll(receptionReadings(lab, passenger, "éclair arrière"), {8}, "passenger, rear flash");
    expectAt(lab, "passager reçoit éclair avant", "train", 2, 0);
    expectAt(lab, "passager reçoit éclair arrière", "train", 8, 0);
    const int platform = clockNamed(lab, "observateur du quai");
    expectAll(receptionReadings(lab, platform, "éclair"), {4, 4}, "platform, both flashes");
}

TEST(LaboratoryBuiltIns, EinsteinTrainInGalileosPhysicsHasOneTimeAndNoContraction)
{
    const Experiment lab(builtIn("train-einstein"), Physics::Galilee);
    // Train rest length 10, not contracted: its ends at -5 and 5.
    EXPECT_NEAR(*lab.trains()[0].rear.position(0), -5, Tight);
    EXPECT_NEAR(*lab.trains()[0].front.position(0), 5, Tight);
    expectAt(lab, "éclair avant", "train", 0, 4);
    expectAt(lab, "éclair arrière", "train", 0, -4);
    // Light at c in the rails, its source's frame: x = 4 - t meets x = 0.6 t.
    const int passenger = clockNamed(lab, "passager");
    expectAll(receptionReadings(lab, passenger, "éclair avant"), {2.5}, "passenger, front flash");
    expectAll(receptionReadings(lab, passenger, "éclair arrière"), {10}, "passenger, rear flash");
}

TEST(LaboratoryBuiltIns, EinsteinTrainEventsTableAsText)
{
    // Worked out by hand: gamma = 1.25; t' = 1.25 (t - 0.6 x), x' = 1.25 (x - 0.6 t).
    // The passenger (x' = 0) meets the front flash's light (x = 4 - t) at
    // t = 2.5, x = 1.5, and the rear one's (x = -4 + t) at t = 10, x = 6.
    const QString expected = QStringLiteral(
        "événement\tt (rails)\tx (rails)\tt (train)\tx (train)\tτ (passager)\tτ (observateur du quai)\n"
        "éclair avant\t0\t4\t-3\t5\t\t\n"
        "éclair arrière\t0\t-4\t3\t-5\t\t\n"
        "passager reçoit éclair avant\t2.5\t1.5\t2\t0\t2\t\n"
        "observateur du quai reçoit éclair avant\t4\t0\t5\t-3\t\t4\n"
        "observateur du quai reçoit éclair arrière\t4\t0\t5\t-3\t\t4\n"
        "passager reçoit éclair arrière\t10\t6\t8\t0\t8\t\n");
    const Experiment lab(builtIn("train-einstein"), Physics::Einstein);
    EXPECT_EQ(EventsTable(lab).toTsv().toStdString(), expected.toStdString());

    // Ordered by the train's time, the front flash comes first and the
    // platform's two receptions come before the passenger's second one.
    EventsTable byTrain(lab);
    byTrain.sortByTime(1);
    QStringList order;
    for (const EventsTable::Row& row : byTrain.rows())
        order << byTrain.name(row);
    EXPECT_EQ(order, QStringList({"éclair avant", "passager reçoit éclair avant", "éclair arrière",
                                  "observateur du quai reçoit éclair avant", "observateur du quai reçoit éclair arrière",
                                  "passager reçoit éclair arrière"}));
}

TEST(LaboratoryBuiltIns, EventsTableInEnglishAndWithThirdsToSixDecimals)
{
    const Experiment lab(builtIn("jumeaux"), Physics::Einstein);
    const QString text = EventsTable(lab, Language::English).toTsv();
    const QStringList lines = text.split(QLatin1Char('\n'));
    EXPECT_EQ(lines[0], QStringLiteral("événement\tt (Earth)\tx (Earth)\tt (rocket going out)\tx (rocket going out)\t"
                                       "t (rocket coming back)\tx (rocket coming back)\tτ (Earth)\tτ (traveller)"));
    // Turnaround (t = 5, x = 4): going-out frame (3, 0); coming-back frame
    // 5/3 (5 + 0.8 * 4) = 41/3, 5/3 (4 + 0.8 * 5) = 40/3.
    EXPECT_TRUE(lines.contains(QStringLiteral("turnaround at the star\t5\t4\t3\t0\t13.666667\t13.333333\t\t3")))
        << text.toStdString();
}

TEST(LaboratoryBuiltIns, TwinsReunionAndSignals)
{
    const Experiment lab(builtIn("jumeaux"), Physics::Einstein);
    const int earth = clockNamed(lab, "Terre");
    const int traveller = clockNamed(lab, "voyageur");
    const Event& reunion = eventNamed(lab, "retrouvailles");
    EXPECT_NEAR(*lab.reading(earth, reunion), 10, Tight);
    EXPECT_NEAR(*lab.reading(traveller, reunion), 6, Tight);
    EXPECT_NEAR(*lab.reading(traveller, eventNamed(lab, "demi-tour à l'étoile")), 3, Tight);
    EXPECT_NEAR(*lab.reading(traveller, 2.5), 1.5, Tight);
    EXPECT_FALSE(lab.reading(traveller, 10.5).has_value()); // after the reunion the traveller is gone

    // Earth's yearly signals: one at 0 and 3 going out (one every 3 years),
    // then three a year coming back, up to 6 at the reunion.
    std::vector<double> expected{0, 3};
    for (int k = 1; k <= 9; ++k)
        expected.push_back(3 + k / 3.0);
    expectAll(receptionReadings(lab, traveller, "signal de la Terre"), expected, "traveller receives Earth");
    // The traveller's yearly signals reach Earth every 3 years while it goes
    // out, then three a year.
    expectAll(receptionReadings(lab, earth, "signal du voyageur"), {0, 3, 6, 9, 28 / 3.0, 29 / 3.0, 10},
              "Earth receives traveller");
}

TEST(LaboratoryBuiltIns, TwinsInGalileosPhysicsAgeTheSame)
{
    const Experiment lab(builtIn("jumeaux"), Physics::Galilee);
    const Event& reunion = eventNamed(lab, "retrouvailles");
    EXPECT_NEAR(*lab.reading(clockNamed(lab, "Terre"), reunion), 10, Tight);
    EXPECT_NEAR(*lab.reading(clockNamed(lab, "voyageur"), reunion), 10, Tight);
}

TEST(LaboratoryBuiltIns, PoleFitsTheBarnOnlyInTheBarnsFrame)
{
    const Experiment lab(builtIn("perche-grange"), Physics::Einstein);
    EXPECT_NEAR(lab.frames()[1].beta(), 0.6, Tight);
    ASSERT_EQ(lab.trains().size(), 2u);
    const TrainBody& pole = lab.trains()[0];
    const TrainBody& barn = lab.trains()[1];
    // At t = 0 of the barn, the pole (10 at rest) fills the barn (8) exactly.
    EXPECT_NEAR(*pole.rear.position(0), -4, Tight);
    EXPECT_NEAR(*pole.front.position(0), 4, Tight);
    EXPECT_NEAR(*barn.rear.position(0), -4, Tight);
    EXPECT_NEAR(*barn.front.position(0), 4, Tight);
    expectAt(lab, "la porte arrière se ferme", "grange", 0, -4);
    expectAt(lab, "la porte avant s'ouvre", "grange", 0, 4);
    // In the pole's frame the front door opens first, 6 s before.
    expectAt(lab, "la porte avant s'ouvre", "perche", -3, 5);
    expectAt(lab, "la porte arrière se ferme", "perche", 3, -5);
    // Each door event lies on its door clock's worldline.
    EXPECT_NEAR(*lab.reading(clockNamed(lab, "porte avant"), eventNamed(lab, "la porte avant s'ouvre")), 0, Tight);
    EXPECT_FALSE(lab.reading(clockNamed(lab, "porte avant"), eventNamed(lab, "la porte arrière se ferme")));
    // The scene draws the barn as a barn around the pole, and its door
    // clocks as the doors these events move.
    const std::vector<Object>& objects = lab.scenario().objects;
    EXPECT_EQ(std::get<Train>(objects[0]).look, TrainLook::Train);
    EXPECT_EQ(std::get<Train>(objects[1]).look, TrainLook::Barn);
    EXPECT_EQ(std::get<Clock>(objects[2]).door, (Door{QString(), QStringLiteral("fermeture")}));
    EXPECT_EQ(std::get<Clock>(objects[3]).door, (Door{QStringLiteral("ouverture"), QString()}));
}

// The pole's whole passage through the barn is played: it enters when its
// front reaches the rear door and leaves when its rear passes the front
// door, 40/3 s before and after the doors move in the barn's frame; so the
// times shown in each frame are about as long as the places, and the
// diagram (one scale for both) is no thin strip.
TEST(LaboratoryBuiltIns, PoleAndBarnShowThePolesWholePassage)
{
    const Experiment lab(builtIn("perche-grange"), Physics::Einstein);
    const TrainBody& pole = lab.trains()[0];
    const double passage = 40.0 / 3;
    expectAt(lab, "la perche entre", "grange", -passage, -4);
    expectAt(lab, "la perche sort", "grange", passage, 4);
    EXPECT_NEAR(*pole.front.position(-passage), -4, 1e-12);
    EXPECT_NEAR(*pole.rear.position(passage), 4, 1e-12);
    // On the doors' own clocks.
    EXPECT_NEAR(*lab.reading(clockNamed(lab, "porte arrière"), eventNamed(lab, "la perche entre")), -passage, 1e-12);
    EXPECT_NEAR(*lab.reading(clockNamed(lab, "porte avant"), eventNamed(lab, "la perche sort")), passage, 1e-12);
    for (const FrameChange& frame : lab.frames()) {
        const ObserverSlice slice(lab, frame);
        EXPECT_GT(slice.timeSpan().length(), slice.placeSpan().length() / 2) << frame.beta();
    }
}

TEST(LaboratoryBuiltIns, DopplerHalvesOrDoublesThePeriod)
{
    const Experiment lab(builtIn("doppler"), Physics::Einstein);
    const int observer = clockNamed(lab, "observateur");
    const int source = clockNamed(lab, "source");
    // Flashes every second of the source's own time, over its 16 s.
    std::vector<double> emitted;
    for (const Event& event : lab.events())
        if (event.kind == Event::Kind::Flash)
            emitted.push_back(*lab.reading(source, event));
    std::vector<double> everySecond;
    for (int k = 0; k <= 16; ++k)
        everySecond.push_back(k);
    expectAll(emitted, everySecond, "emissions");
    // The source stands at x = 0 of its own frame, whose time its clock
    // reads: its first flash at the origin, its passage at t' = 8, x' = 0.
    const int sourceFrame = frameNamed(lab, "source");
    for (const Event& event : lab.events())
        if (event.kind == Event::Kind::Flash) {
            const spacetime::Point own = lab.coordinates(event, sourceFrame);
            EXPECT_NEAR(own.x, 0, Tight) << lab.name(event).fr.toStdString();
            EXPECT_NEAR(own.t, *lab.reading(source, event), Tight) << lab.name(event).fr.toStdString();
        }
    expectAt(lab, "éclair de la source n° 1", "source", 0, 0);
    expectAt(lab, "la source passe devant l'observateur", "source", 8, 0);
    expectAt(lab, "la source passe devant l'observateur", "sol", 10, 6);
    // Approaching: received every 0.5 s up to its passage at t = 10; moving away: every 2 s.
    std::vector<double> expected;
    for (int k = 0; k <= 8; ++k)
        expected.push_back(6 + 0.5 * k);
    for (int k = 1; k <= 8; ++k)
        expected.push_back(10 + 2 * k);
    expectAll(receptionReadings(lab, observer, "éclair de la source"), expected, "observer");
}

TEST(LaboratoryBuiltIns, DopplerInGalileosPhysicsLightTakesItsSourcesSpeed)
{
    const Experiment lab(builtIn("doppler"), Physics::Galilee);
    for (const Pulse& pulse : lab.pulses())
        EXPECT_TRUE(std::abs(pulse.speed - 1.6) < Tight || std::abs(pulse.speed + 0.4) < Tight) << pulse.speed;
    // Flash at reading 12: t = 12, x = 7.2; light at -0.4 reaches the observer at x = 6 at t = 15.
    const std::vector<double> received = receptionReadings(lab, clockNamed(lab, "observateur"), "éclair de la source n° 13");
    expectAll(received, {15}, "flash 13");
}

TEST(LaboratoryBuiltIns, TimeDilationTrainClockReadsThreeAtB)
{
    const Experiment lab(builtIn("dilatation"), Physics::Einstein);
    EXPECT_NEAR(lab.frames()[1].beta(), 0.8, Tight);
    expectAt(lab, "l'horloge du train passe devant B", "rails", 5, 4);
    expectAt(lab, "l'horloge du train passe devant B", "train", 3, 0);
    const Event& atB = eventNamed(lab, "l'horloge du train passe devant B");
    EXPECT_NEAR(*lab.reading(clockNamed(lab, "horloge du train"), atB), 3, Tight);
    EXPECT_NEAR(*lab.reading(clockNamed(lab, "horloge B"), atB), 5, Tight);
    EXPECT_FALSE(lab.reading(clockNamed(lab, "horloge A"), atB).has_value());
    // The train clock's hands at any rails time: 3/5 of it.
    EXPECT_NEAR(*lab.reading(clockNamed(lab, "horloge du train"), 2.0), 1.2, Tight);
}

TEST(LaboratoryEventsTable, NumbersWithADotAndAtMostSixDecimals)
{
    const struct {
        double value;
        const char* text;
    } rows[] = {
        {0.0, "0"},       {-0.0, "0"},          {-4e-7, "0"},        {4e-7, "0"},      {-4, "-4"},
        {2.5, "2.5"},     {1.0 / 3, "0.333333"}, {-2.0 / 3, "-0.666667"}, {0.1 + 0.2, "0.3"}, {1e6, "1000000"},
        {13.6666666666, "13.666667"}, {0.0000015, "0.000002"}, {-1.25, "-1.25"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(decimalText(row.value).toStdString(), row.text) << row.value;
}
