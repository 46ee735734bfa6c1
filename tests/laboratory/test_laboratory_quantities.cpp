// A scenario's quantities keep its story: the built-in scenarios give every
// fact at other values of their quantities as at the defaults; a quantity
// edited changes everything that refers to it, and undone gives the file
// back byte for byte; faults in quantities and formulas are refused with a
// message that names them; the commentary follows the numbers and the
// physics.
#include "laboratory/BuiltInScenarios.h"
#include "laboratory/Commentary.h"
#include "laboratory/Experiment.h"
#include "laboratory/NewObject.h"
#include "laboratory/ObjectProperties.h"
#include "laboratory/ScenarioEdit.h"
#include "laboratory/ScenarioProperties.h"
#include "laboratory/ScenarioReader.h"
#include "laboratory/ScenarioWriter.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>

using namespace laboratory;

namespace {

const QString ScenarioDirectory = QStringLiteral(KESTRAVO_SOURCE_DIR "/resources/scenarios");

Scenario builtIn(const char* name, const QuantityValues& values = {})
{
    ReadResult read = BuiltInScenarios::load(QString::fromUtf8(name), ScenarioDirectory);
    EXPECT_TRUE(read.ok()) << name << ": " << read.error.toStdString();
    if (read.ok() && !values.empty())
        read = ScenarioReader::withValues(*read.scenario, values);
    EXPECT_TRUE(read.ok()) << name << ": " << read.error.toStdString();
    return read.scenario.value_or(Scenario{});
}

QJsonObject builtInJson(const char* name)
{
    QFile file(BuiltInScenarios::path(QString::fromUtf8(name), ScenarioDirectory));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QJsonDocument::fromJson(file.readAll()).object();
}

const Event* eventNamed(const Experiment& lab, const char* name)
{
    for (const Event& event : lab.events())
        if (lab.name(event).fr == QString::fromUtf8(name))
            return &event;
    ADD_FAILURE() << "no event named " << name;
    return nullptr;
}

int clockNamed(const Experiment& lab, const char* name)
{
    for (int c = 0; c < int(lab.clocks().size()); ++c)
        if (lab.clocks()[std::size_t(c)].name.fr == QString::fromUtf8(name))
            return c;
    ADD_FAILURE() << "no clock named " << name;
    return 0;
}

double reading(const Experiment& lab, const char* clock, const char* event)
{
    const Event* e = eventNamed(lab, event);
    const std::optional<double> r = e ? lab.reading(clockNamed(lab, clock), *e) : std::nullopt;
    EXPECT_TRUE(r.has_value()) << clock << " is not at " << event;
    return r.value_or(NAN);
}

} // namespace

// The twins at other speeds and distances: the star stays where it is, the
// traveller turns there (on the turnaround event, its clock reading the
// half-journey), the rocket frames move at ±v, and the reunion is where both
// meet. Earth: 2d/v; traveller: 2d/(γv).
TEST(LaboratoryQuantities, TwinsKeepTheirStoryAtAnySpeed)
{
    const struct {
        double v, d, earth, traveller;
    } rows[] = {
        {0.8, 4, 10, 6},
        {0.6, 4, 40.0 / 3, 32.0 / 3},
        {0.99, 4, 8 / 0.99, 8 / 0.99 * std::sqrt(1 - 0.99 * 0.99)},
        {0.5, 10, 40, 40 * std::sqrt(0.75)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "v = " << row.v << ", d = " << row.d);
        const Scenario s = builtIn("jumeaux", {{QStringLiteral("v"), row.v}, {QStringLiteral("d"), row.d}});
        const Experiment lab(s, Physics::Einstein);
        EXPECT_NEAR(s.frames[1].beta, row.v, 1e-15);
        EXPECT_NEAR(s.frames[2].beta, -row.v, 1e-15);
        const double scale = row.earth;
        EXPECT_NEAR(reading(lab, "Terre", "retrouvailles"), row.earth, 1e-9 * scale);
        EXPECT_NEAR(reading(lab, "voyageur", "retrouvailles"), row.traveller, 1e-9 * scale);
        EXPECT_NEAR(reading(lab, "voyageur", "demi-tour à l'étoile"), row.traveller / 2, 1e-9 * scale);
        const Event* turn = eventNamed(lab, "demi-tour à l'étoile");
        ASSERT_NE(turn, nullptr);
        EXPECT_NEAR(turn->at.x, row.d, 1e-9 * row.d);
        // At rest in the going-out frame at the turnaround.
        EXPECT_NEAR(lab.coordinates(*turn, 1).x, 0, 1e-9 * scale);
    }
}

// Each other built-in scenario at other values: the fact its commentary
// teaches follows the formula.
TEST(LaboratoryQuantities, OtherBuiltInsFollowTheirQuantities)
{
    {
        // The train's strikes stay at its contracted ends: in the train's
        // frame at ±5, the front one γ v 5·... earlier: Δt' = 2 γ v (5/γ) = 10 v.
        const Experiment lab(builtIn("train-einstein", {{QStringLiteral("v"), 0.8}}), Physics::Einstein);
        EXPECT_NEAR(lab.coordinates(*eventNamed(lab, "éclair avant"), 1).x, 5, 1e-9);
        EXPECT_NEAR(lab.coordinates(*eventNamed(lab, "éclair arrière"), 1).x, -5, 1e-9);
        EXPECT_NEAR(lab.coordinates(*eventNamed(lab, "éclair arrière"), 1).t
                        - lab.coordinates(*eventNamed(lab, "éclair avant"), 1).t,
                    8, 1e-9);
    }
    {
        // Pole 12 at 0.8 c: 7.2 in the barn of 6, entering (7.2 + 6) / 1.6 before t = 0.
        const Experiment lab(builtIn("perche-grange", {{QStringLiteral("v"), 0.8}, {QStringLiteral("Lp"), 12},
                                                       {QStringLiteral("Lb"), 6}}),
                             Physics::Einstein);
        const TrainBody& pole = lab.trains()[0];
        EXPECT_NEAR(*pole.front.position(0) - *pole.rear.position(0), 7.2, 1e-9);
        EXPECT_NEAR(*lab.trains()[1].front.position(0), 3, 1e-12);
        EXPECT_NEAR(reading(lab, "porte arrière", "la perche entre"), -13.2 / 1.6, 1e-9);
        EXPECT_NEAR(*pole.front.position(-13.2 / 1.6), -3, 1e-9);
        EXPECT_NEAR(reading(lab, "porte avant", "la perche sort"), 13.2 / 1.6, 1e-9);
    }
    {
        // The source at 0.8 c flashing every 0.5 s: received every 0.5/3 s, then every 1.5 s.
        const Experiment lab(builtIn("doppler", {{QStringLiteral("v"), 0.8}, {QStringLiteral("T"), 0.5}}),
                             Physics::Einstein);
        std::vector<double> received;
        const int observer = clockNamed(lab, "observateur");
        for (const Event& e : lab.events())
            if (e.kind == Event::Kind::Reception && e.clock == observer)
                received.push_back(*lab.reading(observer, e));
        ASSERT_GE(received.size(), 4u);
        std::sort(received.begin(), received.end());
        EXPECT_NEAR(received[1] - received[0], 0.5 / 3, 1e-9);
        EXPECT_NEAR(received.back() - received[received.size() - 2], 1.5, 1e-9);
        EXPECT_NEAR(reading(lab, "observateur", "la source passe devant l'observateur"), 10, 1e-9);
        EXPECT_NEAR(reading(lab, "source", "la source passe devant l'observateur"), 6, 1e-9);
    }
    {
        // The train at 0.6 c passes B, 4 ls away, at 20/3 s, reading 16/3.
        const Experiment lab(builtIn("dilatation", {{QStringLiteral("v"), 0.6}}), Physics::Einstein);
        EXPECT_NEAR(reading(lab, "horloge B", "l'horloge du train passe devant B"), 20.0 / 3, 1e-9);
        EXPECT_NEAR(reading(lab, "horloge du train", "l'horloge du train passe devant B"), 16.0 / 3, 1e-9);
    }
}

// The commentary's numbers are the experiment's, in the language's way; in
// Galileo's physics the scenario's Galilean commentary is shown.
TEST(LaboratoryQuantities, CommentaryFollowsTheNumbersAndThePhysics)
{
    const Experiment atDefault(builtIn("jumeaux"), Physics::Einstein);
    EXPECT_TRUE(Commentary::text(atDefault, Language::French)
                    .contains(QStringLiteral("à 4 al à 0,8 c et revient aussitôt")));
    EXPECT_TRUE(Commentary::text(atDefault, Language::French)
                    .contains(QStringLiteral("l'horloge de la Terre marque 10 ans et celle du voyageur 6 ans")));
    const Experiment slower(builtIn("jumeaux", {{QStringLiteral("v"), 0.6}}), Physics::Einstein);
    const QString french = Commentary::text(slower, Language::French);
    EXPECT_TRUE(french.contains(QStringLiteral("marque 13,33 ans et celle du voyageur 10,67 ans"))) << french.toStdString();
    EXPECT_TRUE(french.contains(QStringLiteral("un tous les 2 ans, au retour 2 par an"))) << french.toStdString();
    const QString english = Commentary::text(slower, Language::English);
    EXPECT_TRUE(english.contains(QStringLiteral("reads 13.33 years and the traveller's reads 10.67")))
        << english.toStdString();
    EXPECT_FALSE(french.contains(QLatin1Char('{')));

    const Experiment galilean(builtIn("jumeaux", {{QStringLiteral("v"), 0.6}}), Physics::Galilee);
    EXPECT_TRUE(Commentary::text(galilean, Language::French)
                    .startsWith(QStringLiteral("En physique de Galilée, le temps est le même pour tous : aux "
                                               "retrouvailles, l'horloge de la Terre et celle du voyageur marquent "
                                               "toutes deux 13,33 ans.")))
        << Commentary::text(galilean, Language::French).toStdString();
    // Every built-in has one, and no formula is left unworked or unknown.
    for (const QString& name : BuiltInScenarios::names()) {
        const Scenario s = builtIn(name.toUtf8().constData());
        EXPECT_FALSE(s.galileanCommentary.isEmpty()) << name.toStdString();
        for (Physics physics : {Physics::Einstein, Physics::Galilee})
            for (Language language : {Language::French, Language::English}) {
                const QString text = Commentary::text(Experiment(s, physics), language);
                EXPECT_FALSE(text.contains(QLatin1Char('{')) || text.contains(QLatin1Char('?')))
                    << name.toStdString() << ": " << text.toStdString();
            }
    }
    // Einstein's train in Galileo's physics says the strikes are simultaneous.
    EXPECT_TRUE(Commentary::text(Experiment(builtIn("train-einstein"), Physics::Galilee), Language::French)
                    .contains(QStringLiteral("le sont aussi dans le train")));
    // A file without quantities keeps its braces as written.
    Scenario plain = builtIn("dilatation");
    plain.withFormulas = false;
    EXPECT_TRUE(Commentary::text(Experiment(plain, Physics::Einstein), Language::French).contains(QStringLiteral("{v}")));
}

// A quantity set: every number that refers to it changes; undone, the file
// is what it was to the byte; out of its limits, refused with the reader's
// message and nothing changed.
TEST(LaboratoryQuantities, EditingAQuantityChangesWhatRefersToItAndUndoGivesTheBytesBack)
{
    const Scenario s = builtIn("jumeaux");
    const QByteArray bytes = ScenarioWriter::toJson(s);
    const ScenarioEdit edit = ScenarioEdit::setQuantity(s, 0, 0.6);
    const EditResult done = edit.apply(s);
    ASSERT_TRUE(done.ok()) << done.error.toStdString();
    const Scenario& e = *done.scenario;
    EXPECT_EQ(e.quantities[0].value, 0.6);
    EXPECT_EQ(e.frames[1].beta, 0.6);
    EXPECT_EQ(e.frames[2].beta, -0.6);
    const auto& legs = std::get<Traveller>(e.objects[1]).legs;
    EXPECT_EQ(legs[0].beta, 0.6);
    EXPECT_EQ(legs[1].beta, -0.6);
    EXPECT_NEAR(legs[0].duration, 4 / 0.6, 1e-12);
    EXPECT_NEAR(legs[1].duration, 4 / 0.6, 1e-12);
    EXPECT_NEAR(std::get<NamedEvent>(e.objects[3]).t, 4 / 0.6, 1e-12);
    EXPECT_NEAR(std::get<NamedEvent>(e.objects[4]).t, 8 / 0.6, 1e-12);
    EXPECT_NEAR(*std::get<Blinker>(e.objects[5]).until, 8 / 0.6, 1e-12);
    // The formulas are kept in the file, not their values.
    EXPECT_EQ(ScenarioWriter::toJson(e), QByteArray(bytes).replace("\"value\": 0.8", "\"value\": 0.6"));

    const EditResult undone = edit.inverse().apply(e);
    ASSERT_TRUE(undone.ok()) << undone.error.toStdString();
    EXPECT_EQ(ScenarioWriter::toJson(*undone.scenario), ScenarioWriter::toJson(s));
    EXPECT_TRUE(*undone.scenario == s);

    for (double outside : {0.995, 0.05, -0.5, 1.5}) {
        const EditResult refused = ScenarioEdit::setQuantity(s, 0, outside).apply(s);
        EXPECT_FALSE(refused.ok()) << outside;
        EXPECT_TRUE(refused.error.startsWith(QStringLiteral("quantities[0].value : "))) << refused.error.toStdString();
    }
    EXPECT_TRUE(ScenarioEdit::setQuantity(s, 0, 0.995).apply(s).error.contains(
        QStringLiteral("v = 0.995 sort des limites de la grandeur, de 0.1 à 0.99")));
    EXPECT_FALSE(ScenarioEdit::setQuantity(s, 2, 1).apply(s).ok()); // no third quantity
}

// A number given a value of its own in the properties loses its formula (and
// a leg given a duration its destination); the others keep theirs.
TEST(LaboratoryQuantities, ANumberTypedInReplacesItsFormulaOnly)
{
    const Scenario s = builtIn("jumeaux");
    const ObjectProperties traveller(s, 1, Language::French);
    int beta = -1, duration = -1;
    for (int p = 0; p < traveller.count(); ++p) {
        if (traveller.at(p).label == QStringLiteral("Étape 1 : β"))
            beta = p;
        if (traveller.at(p).label == QStringLiteral("Étape 2 : durée"))
            duration = p;
    }
    ASSERT_GE(beta, 0);
    ASSERT_GE(duration, 0);
    const std::optional<Object> faster = traveller.with(beta, QVariant(0.9));
    ASSERT_TRUE(faster);
    const EditResult done = ScenarioEdit::replace(s, 1, *faster).apply(s);
    ASSERT_TRUE(done.ok()) << done.error.toStdString();
    const Traveller& t = std::get<Traveller>(done.scenario->objects[1]);
    EXPECT_EQ(t.legs[0].beta, 0.9);
    EXPECT_FALSE(t.formulas.contains(QStringLiteral("legs[0].beta")));
    EXPECT_EQ(t.formulas.value(QStringLiteral("legs[1].beta")), QStringLiteral("-v"));
    EXPECT_NEAR(t.legs[0].duration, 4 / 0.9, 1e-12); // still to the star
    // Undone, exactly as it was.
    const ScenarioEdit edit = ScenarioEdit::replace(s, 1, *faster);
    EXPECT_TRUE(*edit.inverse().apply(*edit.apply(s).scenario).scenario == s);

    const std::optional<Object> longer = traveller.with(duration, QVariant(7.0));
    ASSERT_TRUE(longer);
    const EditResult timed = ScenarioEdit::replace(s, 1, *longer).apply(s);
    ASSERT_TRUE(timed.ok()) << timed.error.toStdString();
    const Traveller& u = std::get<Traveller>(timed.scenario->objects[1]);
    EXPECT_FALSE(u.legs[1].to.has_value());
    EXPECT_EQ(u.legs[1].duration, 7);
    EXPECT_TRUE(u.legs[0].to.has_value());

    // One leg more repeats the last one's speed and duration, not its
    // destination (where it would start).
    int legs = -1;
    for (int p = 0; p < traveller.count(); ++p)
        if (traveller.at(p).label == QStringLiteral("Étapes"))
            legs = p;
    ASSERT_GE(legs, 0);
    const EditResult more = ScenarioEdit::replace(s, 1, *traveller.with(legs, QVariant(3))).apply(s);
    ASSERT_TRUE(more.ok()) << more.error.toStdString();
    const Leg& third = std::get<Traveller>(more.scenario->objects[1]).legs[2];
    EXPECT_FALSE(third.to.has_value());
    EXPECT_EQ(third.beta, -0.8);
    EXPECT_NEAR(third.duration, 5, 1e-12);

    // An event dragged keeps no formula; a quantity then set leaves it where it was put.
    const EditResult moved = ScenarioEdit::moveEvent(s, 3, 2, 1).apply(s);
    ASSERT_TRUE(moved.ok()) << moved.error.toStdString();
    EXPECT_TRUE(std::get<NamedEvent>(moved.scenario->objects[3]).formulas.isEmpty());
    const EditResult after = ScenarioEdit::setQuantity(*moved.scenario, 0, 0.5).apply(*moved.scenario);
    ASSERT_TRUE(after.ok());
    EXPECT_EQ(std::get<NamedEvent>(after.scenario->objects[3]).t, 2);
}

// Faults of quantities and formulas, each refused quickly with a message
// that names its place and the problem.
TEST(LaboratoryQuantities, FaultsAreRefusedWithAMessageThatNamesThem)
{
    using Change = std::function<void(QJsonObject&)>;
    auto quantity = [](int i, const char* key, const QJsonValue& value) -> Change {
        return [=](QJsonObject& root) {
            QJsonArray qs = root[QStringLiteral("quantities")].toArray();
            QJsonObject q = qs[i].toObject();
            q[QLatin1String(key)] = value;
            qs[i] = q;
            root[QStringLiteral("quantities")] = qs;
        };
    };
    auto object = [](int i, const std::function<void(QJsonObject&)>& change) -> Change {
        return [=](QJsonObject& root) {
            QJsonArray objects = root[QStringLiteral("objects")].toArray();
            QJsonObject o = objects[i].toObject();
            change(o);
            objects[i] = o;
            root[QStringLiteral("objects")] = objects;
        };
    };
    auto leg = [object](int i, const QJsonObject& value) -> Change {
        return object(1, [=](QJsonObject& o) {
            QJsonArray legs = o[QStringLiteral("legs")].toArray();
            legs[i] = value;
            o[QStringLiteral("legs")] = legs;
        });
    };
    const struct {
        const char* what;
        Change change;
        const char* says;
    } rows[] = {
        {"a quantity that refers to itself", quantity(0, "value", QStringLiteral("v")),
         "quantities[0].value : une grandeur a pour valeur un nombre, pas une formule"},
        {"quantities that refer to each other", quantity(1, "value", QStringLiteral("2 * v")),
         "quantities[1].value : une grandeur a pour valeur un nombre"},
        {"an unknown name", object(3, [](QJsonObject& o) { o[QStringLiteral("t")] = QStringLiteral("d / w"); }),
         "objects[3].t : dans « d / w », caractère 5 : « w » n'est pas une grandeur du scénario (v, d)"},
        {"a formula that breaks a rule", object(3, [](QJsonObject& o) { o[QStringLiteral("x")] = QStringLiteral("d * 1e6"); }),
         "objects[3].x : 4000000 dépasse 1000000"},
        {"a speed of c by formula", [](QJsonObject& root) {
             QJsonArray frames = root[QStringLiteral("frames")].toArray();
             QJsonObject f = frames[1].toObject();
             f[QStringLiteral("beta")] = QStringLiteral("v / v");
             frames[1] = f;
             root[QStringLiteral("frames")] = frames;
         }, "frames[1].beta : 1 c n'est pas une vitesse possible"},
        {"a value out of its limits", quantity(1, "value", 30), "quantities[1].value : d = 30 sort des limites"},
        {"limits the wrong way", quantity(1, "min", 25), "quantities[1].max : le maximum (20) doit dépasser le minimum (25)"},
        {"a speed limit of c", quantity(0, "max", 1), "quantities[0].max : 1 c n'est pas une vitesse possible"},
        {"a name that is a function", quantity(0, "name", QStringLiteral("gamma")), "quantities[0].name : « gamma » ne peut pas"},
        {"a name twice", quantity(1, "name", QStringLiteral("v")), "quantities[1].name : la grandeur « v » existe déjà"},
        {"an unknown unit", quantity(1, "unit", QStringLiteral("km")), "quantities[1].unit : « km » n'est pas une valeur permise"},
        {"a leg with both ends", leg(0, QJsonObject{{"beta", "v"}, {"duration", 5}, {"to", QJsonObject{{"frame", "terre"}, {"x", 4}}}}),
         "objects[1].legs[0] : « duration » exclut « to »"},
        {"a destination behind", leg(0, QJsonObject{{"beta", "v"}, {"to", QJsonObject{{"frame", "terre"}, {"x", "-d"}}}}),
         "objects[1].legs[0].to : à 0.8 c, le voyageur parti de t = 0, x = 0 n'atteint jamais x = -4 de « terre »"},
        {"a destination in its own frame", leg(0, QJsonObject{{"beta", "v"}, {"to", QJsonObject{{"frame", "aller"}, {"x", 1}}}}),
         "objects[1].legs[0].to : à 0.8 c"},
        {"a destination in no frame", leg(0, QJsonObject{{"beta", "v"}, {"to", QJsonObject{{"frame", "mars"}, {"x", 1}}}}),
         "objects[1].legs[0].to.frame : aucun référentiel ne s'appelle « mars »"},
        {"a brace left open", [](QJsonObject& root) {
             root[QStringLiteral("commentary")] = QJsonObject{{"fr", "à {v c"}, {"en", "at {v} c"}};
         }, "commentary.fr : l'accolade du caractère 3 n'est pas fermée"},
        {"an unknown name in the Galilean commentary", [](QJsonObject& root) {
             root[QStringLiteral("galileanCommentary")] = QJsonObject{{"fr", "à {v} c"}, {"en", "at {u} c"}};
         }, "galileanCommentary.en : dans « u »"},
        {"too many blinks at these values", quantity(0, "min", 0.001), nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        QJsonObject root = builtInJson("jumeaux");
        row.change(root);
        if (!row.says) {
            // At the least speed allowed, the Earth's yearly signal over 2 d / v years passes the cap.
            QJsonArray qs = root[QStringLiteral("quantities")].toArray();
            QJsonObject q = qs[0].toObject();
            q[QStringLiteral("value")] = 0.001;
            qs[0] = q;
            root[QStringLiteral("quantities")] = qs;
        }
        const auto start = std::chrono::steady_clock::now();
        const ReadResult read = ScenarioReader::fromJson(QJsonDocument(root).toJson());
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        ASSERT_FALSE(read.ok());
        const char* says = row.says ? row.says : "objects[5].period : un éclair tous les 1 de 0 à 8000 en ferait 8001";
        EXPECT_TRUE(read.error.startsWith(QString::fromUtf8(says))) << read.error.toStdString();
    }
}

// Formulas come with quantities: a file without a list of them reads as
// files always did, a number written as a string still a fault; the writer
// writes no list for it. A file with one reads back what it wrote.
TEST(LaboratoryQuantities, FilesWithoutQuantitiesReadAsBefore)
{
    QJsonObject root = builtInJson("jumeaux");
    root.remove(QStringLiteral("quantities"));
    const ReadResult refused = ScenarioReader::fromJson(QJsonDocument(root).toJson());
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error, QStringLiteral("frames[1].beta : un nombre est attendu, pas une chaîne"));

    Scenario plain = builtIn("dilatation");
    plain.withFormulas = false;
    plain.quantities.clear();
    plain.frames[1].formulas.clear();
    std::get<NamedEvent>(plain.objects[4]).formulas.clear();
    const QByteArray written = ScenarioWriter::toJson(plain);
    EXPECT_FALSE(written.contains("quantities"));
    const ReadResult back = ScenarioReader::fromJson(written);
    ASSERT_TRUE(back.ok()) << back.error.toStdString();
    EXPECT_TRUE(*back.scenario == plain);

    for (const QString& name : BuiltInScenarios::names()) {
        const Scenario s = builtIn(name.toUtf8().constData());
        const ReadResult again = ScenarioReader::fromJson(ScenarioWriter::toJson(s));
        ASSERT_TRUE(again.ok()) << name.toStdString() << ": " << again.error.toStdString();
        EXPECT_TRUE(*again.scenario == s) << name.toStdString();
        EXPECT_EQ(ScenarioWriter::toJson(*again.scenario), ScenarioWriter::toJson(s)) << name.toStdString();
    }
    const ReadResult unknown = ScenarioReader::withValues(builtIn("jumeaux"), {{QStringLiteral("w"), 1}});
    EXPECT_EQ(unknown.error, QStringLiteral("le scénario n'a pas de grandeur « w » (v, d)"));
}

// "Nouveau laboratoire" is one frame at rest and nothing else; each new
// object goes where no other is at t = 0.
TEST(LaboratoryQuantities, NewObjectsGoWhereThereIsRoom)
{
    Scenario s = emptyScenario();
    EXPECT_TRUE(ScenarioEdit::check(s).isEmpty()) << ScenarioEdit::check(s).toStdString();
    EXPECT_EQ(s.frames.size(), 1u);
    EXPECT_TRUE(s.objects.empty());
    EXPECT_EQ(freePlace(s), 0);

    std::vector<double> places;
    for (int k = 0; k < 5; ++k) {
        const Object clock = newObject(s, ObjectKind::Clock);
        const double x = std::get<Clock>(clock).x;
        for (double other : places)
            EXPECT_GE(std::abs(x - other), 2) << "clock " << k << " at " << x;
        places.push_back(x);
        s = *ScenarioEdit::add(int(s.objects.size()), clock).apply(s).scenario;
    }
    // In a scenario with objects: not at any place taken at t = 0.
    for (const char* name : {"dilatation", "train-einstein", "jumeaux"}) {
        const Scenario b = builtIn(name);
        const double x = std::get<Clock>(newObject(b, ObjectKind::Clock)).x;
        const Experiment lab(b, b.physics);
        for (const ClockLine& line : lab.clocks()) {
            if (const std::optional<double> at = line.line.position(0)) {
                EXPECT_GE(std::abs(x - *at), 2) << name << ": " << x;
            }
        }
        for (const TrainBody& train : lab.trains())
            EXPECT_GE(std::min(std::abs(x - *train.rear.position(0)), std::abs(x - *train.front.position(0))), 2)
                << name;
    }
}

// The Galilean commentary in the scenario's properties: written in one
// language where there was none, it stands for both; emptied, it is gone and
// the file has none; each edit undone gives the scenario back.
TEST(LaboratoryQuantities, TheGalileanCommentaryEditedInTheProperties)
{
    auto set = [](const Scenario& s, const char* label, const char* text) {
        const ScenarioProperties properties(s, Language::French);
        for (int p = 0; p < properties.count(); ++p)
            if (properties.at(p).label == QString::fromUtf8(label)) {
                const std::optional<ScenarioEdit> edit = properties.edit(p, QVariant(QString::fromUtf8(text)));
                EXPECT_TRUE(edit);
                const EditResult done = edit->apply(s);
                EXPECT_TRUE(done.ok()) << done.error.toStdString();
                EXPECT_TRUE(*edit->inverse().apply(*done.scenario).scenario == s);
                return done.scenario.value_or(s);
            }
        ADD_FAILURE() << "no property " << label;
        return s;
    };
    const Scenario twins = builtIn("jumeaux");
    const Scenario french = set(twins, "Commentaire galiléen (français)", "Le même âge.");
    EXPECT_EQ(french.galileanCommentary.fr, QStringLiteral("Le même âge."));
    EXPECT_EQ(french.galileanCommentary.en, twins.galileanCommentary.en);

    Scenario none = emptyScenario();
    const Scenario english = set(none, "Commentaire galiléen (anglais)", "One time for all.");
    EXPECT_EQ(english.galileanCommentary.fr, QStringLiteral("One time for all."));
    EXPECT_EQ(english.galileanCommentary.en, QStringLiteral("One time for all."));
    const Scenario removed = set(english, "Commentaire galiléen (français)", "");
    EXPECT_TRUE(removed.galileanCommentary.isEmpty());
    EXPECT_FALSE(ScenarioWriter::toJson(removed).contains("galileanCommentary"));
}
