// Scenario files come from outside: every fault gives one clear message
// naming the problem and where it is, random damage never crashes or hangs
// the reader, and what the writer writes reads back the same.
#include "laboratory/BuiltInScenarios.h"
#include "laboratory/EventsTable.h"
#include "laboratory/Experiment.h"
#include "laboratory/Limits.h"
#include "laboratory/ScenarioReader.h"
#include "laboratory/ScenarioWriter.h"

#include "SaveHelpers.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

#include <chrono>
#include <iostream>
#include <functional>
#include <random>

#include <sys/stat.h>

using namespace laboratory;

namespace {

// The build must define KESTRAVO_SOURCE_DIR as a string literal, since it is joined to the literal
// beside it. The scenarios are thus read from the source tree, whatever the working directory.
const QString ScenarioDirectory = QStringLiteral(KESTRAVO_SOURCE_DIR "/resources/scenarios");

// Decodes both texts as UTF-8, which the accented French needs.
QJsonObject text(const char* fr, const char* en)
{
    return {{"fr", QString::fromUtf8(fr)}, {"en", QString::fromUtf8(en)}};
}

// A small scenario with one object of every kind, valid as it stands.
QJsonObject validScenario()
{
    // The rows of bad input address the objects by index: the clock is 0, the train 1, the
    // traveller 2, the flash 3, the blinker 4 and the event 5. Reordering them would make rows
    // damage another object. The ids matter as well, as other rows refer to A, V, F and B.
    const QJsonObject name = text("nom", "name");
    return {
        {"format", "kestravo-scenario"},
        {"version", 1},
        {"title", text("Essai", "Test")},
        {"commentary", text("Un essai.\nDeux lignes.", "A test.")},
        {"units", "seconds"},
        {"frames", QJsonArray{QJsonObject{{"id", "rails"}, {"name", text("rails", "rails")}},
                              QJsonObject{{"id", "train"}, {"name", text("train", "train")}, {"beta", 0.6}}}},
        {"objects",
         QJsonArray{
             QJsonObject{{"kind", "clock"}, {"id", "A"}, {"name", name}, {"frame", "rails"}, {"x", 0}},
             QJsonObject{{"kind", "train"}, {"id", "T"}, {"name", name}, {"frame", "train"}, {"length", 10},
                         {"cars", 2}, {"anchor", "centre"}, {"x", 0}},
             QJsonObject{{"kind", "traveller"}, {"id", "V"}, {"name", name},
                         {"start", QJsonObject{{"t", 0}, {"x", 0}}},
                         {"legs", QJsonArray{QJsonObject{{"beta", 0.8}, {"duration", 5}}}}},
             QJsonObject{{"kind", "flash"}, {"id", "F"}, {"name", name}, {"frame", "rails"}, {"t", 0}, {"x", 4},
                         {"direction", "both"}},
             QJsonObject{{"kind", "blinker"}, {"id", "B"}, {"name", name}, {"on", "V"}, {"period", 1},
                         {"direction", "left"}},
             QJsonObject{{"kind", "event"}, {"id", "E"}, {"name", name}, {"frame", "rails"}, {"t", 5}, {"x", 4}},
         }},
    };
}

// `node` with the value at `path` ("objects[1].cars") replaced, added, or
// removed when `value` is undefined.
QJsonValue edit(const QJsonValue& node, QStringList steps, const QJsonValue& value)
{
    // Takes one step off the path and calls itself for the rest. Qt's JSON types are values, so
    // changing a child leaves its parent untouched; each level therefore puts the edited child
    // back into its own copy and returns it.
    const QString step = steps.takeFirst();
    // Splits a step such as "objects[1]" into a name and an index. The name may be empty, in which
    // case the node itself is the array.
    const QRegularExpressionMatch indexed = QRegularExpression(QStringLiteral("^(\\w*)\\[(\\d+)\\]$")).match(step);
    if (indexed.hasMatch()) {
        QJsonValue inner = indexed.captured(1).isEmpty() ? node : node.toObject().value(indexed.captured(1));
        QJsonArray array = inner.toArray();
        const int i = indexed.captured(2).toInt();
        // At the end of the path an undefined value removes the element, while a JSON null is
        // stored like any other value; the NullPosition row depends on the difference. The index
        // must already exist in the array.
        if (steps.isEmpty()) {
            if (value.isUndefined())
                array.removeAt(i);
            else
                array[i] = value;
        } else {
            array[i] = edit(array[i], steps, value);
        }
        // Without a name the array is the whole node; otherwise it has to go back under its key.
        if (indexed.captured(1).isEmpty())
            return array;
        QJsonObject object = node.toObject();
        object[indexed.captured(1)] = array;
        return object;
    }
    QJsonObject object = node.toObject();
    // The same rules for a plain key. Assigning to a key that is absent adds it, which is how rows
    // introduce unknown fields.
    if (!steps.isEmpty())
        object[step] = edit(object.value(step), steps, value);
    else if (value.isUndefined())
        object.remove(step);
    else
        object[step] = value;
    return object;
}

// Compact output has no space after a colon. The InfiniteNumber row searches for "length":10 in
// exactly this form and would change nothing in indented text.
QByteArray json(const QJsonObject& root)
{
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

// Returns a function, so the document is built when the row's test runs and not when the table is
// initialised. The path is captured as a bare pointer and must outlive the function, as string
// literals do. It is split at dots, so a key containing a dot can't be reached.
std::function<QByteArray()> withValue(const char* path, const QJsonValue& value)
{
    return [=] { return json(edit(validScenario(), QString::fromLatin1(path).split('.'), value).toObject()); };
}

// An undefined value is what edit() takes as a request to remove.
std::function<QByteArray()> without(const char* path)
{
    return withValue(path, QJsonValue(QJsonValue::Undefined));
}

// The objects go after the six of the valid scenario, so the first one added is objects[6] in
// messages.
std::function<QByteArray()> withObjects(const QJsonArray& more)
{
    return [=] {
        QJsonObject root = validScenario();
        QJsonArray objects = root["objects"].toArray();
        for (const QJsonValue& o : more)
            objects.append(o);
        root["objects"] = objects;
        return json(root);
    };
}

// The copies are identical, ids included. ElevenFrames still expects the message about the number
// of frames, so the reader has to check the count before it looks for duplicate ids.
QJsonArray repeated(int count, const QJsonObject& object)
{
    QJsonArray array;
    for (int i = 0; i < count; ++i)
        array.append(object);
    return array;
}

// With a period of 1 and no start given, an end at 399 makes 400 flashes, at 0, 1 and so on up to
// 399. That stays under the 500 allowed to one source, so rows can pass the overall caps without
// meeting the cap per source first.
QJsonObject restingBlinker(double until, const char* direction)
{
    return {{"kind", "blinker"}, {"name", text("phare", "beacon")}, {"frame", "rails"}, {"x", 1}, {"period", 1},
            {"until", until}, {"direction", direction}};
}

// A mirror on the object `on`, at `at` (left out when undefined), with an x
// when one is given.
QJsonObject mirrorOn(const char* on, const QJsonValue& at, std::optional<double> x = std::nullopt)
{
    QJsonObject o{{"kind", "mirror"}, {"name", text("miroir", "mirror")}, {"on", on}};
    if (!at.isUndefined())
        o["at"] = at;
    if (x)
        o["x"] = *x;
    return o;
}

// One row of the table. The name becomes part of the test's name, so it must be unique and made of
// letters and digits only. Every part listed in expected has to appear in the message, in any
// order.
struct BadInput {
    const char* name;
    std::function<QByteArray()> input;
    std::vector<const char*> expected; // parts of the message
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadInput. Without it a failing row would be shown as raw bytes.
void PrintTo(const BadInput& row, std::ostream* out)
{
    *out << row.name;
}

// Holds no state; it only gives the parameterised test its row.
class LaboratoryBadInput : public ::testing::TestWithParam<BadInput> {};

const BadInput BadInputs[] = {
    {"Garbage", [] { return QByteArray("ceci n'est pas du JSON"); }, {"JSON invalide à l'octet"}},
    {"Empty", [] { return QByteArray(); }, {"JSON invalide"}},
    {"Truncated", [] { const QByteArray whole = json(validScenario()); return whole.left(whole.size() / 2); },
     {"JSON invalide"}},
    {"NotAnObject", [] { return QByteArray("[1, 2, 3]"); }, {"n'est pas un objet JSON"}},
    {"InfiniteNumber",
     [] { return json(validScenario()).replace("\"length\":10", "\"length\":1e999"); }, {"JSON invalide"}},
    {"DeepNesting", [] { return QByteArray(100000, '['); }, {"JSON invalide"}},
    {"TooBig", [] { QByteArray big = json(validScenario()); big.append(limits::fileBytes, ' '); return big; },
     {"octets", "1048576"}},
    {"FutureVersion", withValue("version", 2), {"version :", "version 2", "plus récente que la version 1"}},
    {"VersionAsText", withValue("version", "1"), {"version :", "numéro de version"}},
    {"OtherFormat", withValue("format", "autre-chose"), {"format :", "« autre-chose »", "kestravo-scenario"}},
    {"MissingFormat", without("format"), {"format : champ manquant"}},
    {"MissingTitle", without("title"), {"title : champ manquant"}},
    {"UnknownTopField", withValue("couleur", "rouge"), {"champ inconnu « couleur »"}},
    {"UnknownUnits", withValue("units", "furlongs"), {"units :", "« furlongs »", "seconds, years"}},
    {"UnknownPhysics", withValue("physics", "newton"), {"physics :", "« newton »"}},
    {"MissingFrames", without("frames"), {"frames : champ manquant"}},
    {"NoFrame", withValue("frames", QJsonArray{}), {"frames :", "référentiel de référence"}},
    {"ElevenFrames",
     withValue("frames", repeated(11, QJsonObject{{"id", "x"}, {"name", text("x", "x")}})),
     {"frames :", "11 référentiels", "10"}},
    {"SpeedOfLight", withValue("frames[1].beta", 1), {"frames[1].beta :", "1 c", "vitesse de la lumière"}},
    {"FasterThanLight", withValue("frames[1].beta", -1.5), {"frames[1].beta :", "-1.5 c"}},
    {"SpeedAsText", withValue("frames[1].beta", "0.6"), {"frames[1].beta : un nombre est attendu, pas une chaîne"}},
    {"MissingSpeed", without("frames[1].beta"), {"frames[1].beta : champ manquant"}},
    {"MovingReference", withValue("frames[0].beta", 0.3), {"frames[0].beta :", "β = 0", "0.3"}},
    {"DuplicateFrame", withValue("frames[1].id", "rails"), {"frames[1].id :", "« rails » existe déjà"}},
    {"UnknownFrame", withValue("objects[0].frame", "quai"),
     {"objects[0].frame :", "aucun référentiel ne s'appelle « quai »"}},
    {"ObjectsNotArray", withValue("objects", QJsonObject{}), {"objects : un tableau est attendu, pas un objet"}},
    {"ObjectNotObject", withValue("objects[2]", 7), {"objects[2] : un objet est attendu, pas un nombre"}},
    {"UnknownKind", withValue("objects[0].kind", "vaisseau"),
     {"objects[0].kind :", "« vaisseau » n'est pas une valeur permise"}},
    {"UnknownField", withValue("objects[1].lenght", 10), {"objects[1] :", "champ inconnu « lenght »"}},
    {"MissingPosition", without("objects[0].x"), {"objects[0].x : champ manquant"}},
    {"NullPosition", withValue("objects[0].x", QJsonValue()), {"objects[0].x :", "pas null"}},
    {"HugePosition", withValue("objects[0].x", 1e7), {"objects[0].x : 10000000 dépasse 1000000"}},
    {"ZeroLength", withValue("objects[1].length", 0), {"objects[1].length :", "0 n'est pas strictement positif"}},
    {"NegativeLength", withValue("objects[1].length", -3), {"objects[1].length :", "-3 n'est pas strictement positif"}},
    {"MillionCars", withValue("objects[1].cars", 1000000),
     {"objects[1].cars : 1000000 dépasse les 100 voitures qu'un train peut avoir"}},
    {"NoCar", withValue("objects[1].cars", 0), {"objects[1].cars : 0 est moins que le minimum de 1"}},
    {"HalfCar", withValue("objects[1].cars", 2.5), {"objects[1].cars : 2.5 n'est pas un nombre entier"}},
    {"UnknownAnchor", withValue("objects[1].anchor", "front"), {"objects[1].anchor :", "rear, centre"}},
    {"UnknownLook", withValue("objects[1].look", "shed"), {"objects[1].look :", "« shed »", "train, barn"}},
    {"DoorOfNoEvent", withValue("objects[0].door", QJsonObject{{"closes", "Z"}}),
     {"objects[0].door.closes :", "aucun événement nommé ne s'appelle « Z »"}},
    {"DoorOfAFlash", withValue("objects[0].door", QJsonObject{{"opens", "F"}}),
     {"objects[0].door.opens :", "aucun événement nommé ne s'appelle « F »"}},
    {"DoorThatNeverMoves", withValue("objects[0].door", QJsonObject{}), {"objects[0].door :", "« opens »", "« closes »"}},
    {"DoorThatSlides", withValue("objects[0].door", QJsonObject{{"slides", "E"}}),
     {"objects[0].door :", "champ inconnu « slides »"}},
    {"DoorOfABadId", withValue("objects[0].door", QJsonObject{{"opens", "a b"}}),
     {"objects[0].door.opens :", "« a b » n'est pas un identifiant"}},
    {"EmptyName", withValue("objects[0].name.fr", " "), {"objects[0].name.fr : le texte est vide"}},
    {"NameWithoutEnglish", without("objects[0].name.en"), {"objects[0].name.en : champ manquant"}},
    {"NameAsText", withValue("objects[0].name", "horloge"), {"objects[0].name : un objet est attendu, pas une chaîne"}},
    {"TabInName", withValue("objects[0].name.fr", "a\tb"), {"objects[0].name.fr :", "caractère de contrôle U+0009"}},
    {"LongName", withValue("objects[0].name.en", QString(300, 'a')),
     {"objects[0].name.en : 300 caractères, plus que les 200"}},
    {"DuplicateObject", withValue("objects[1].id", "A"), {"objects[1].id :", "l'objet « A » existe déjà"}},
    {"DuplicateBlinker", withValue("objects[5].id", "B"), {"objects[5].id :", "l'objet « B » existe déjà"}},
    {"BlinkerOnABlinker",
     withObjects(QJsonArray{QJsonObject{{"kind", "blinker"}, {"name", text("b", "b")}, {"on", "B"}, {"period", 1}}}),
     {"objects[6].on :", "« B » n'est ni une horloge ni un voyageur"}},
    {"BadId", withValue("objects[0].id", "a b"), {"objects[0].id :", "« a b » n'est pas un identifiant"}},
    {"NoLeg", withValue("objects[2].legs", QJsonArray{}), {"objects[2].legs :", "au moins une étape"}},
    {"TwentyOneLegs", withValue("objects[2].legs", repeated(21, QJsonObject{{"beta", 0.1}, {"duration", 1}})),
     {"objects[2].legs :", "21 étapes", "20"}},
    {"ZeroDuration", withValue("objects[2].legs[0].duration", 0),
     {"objects[2].legs[0].duration :", "0 n'est pas strictement positif"}},
    {"LegAtLightSpeed", withValue("objects[2].legs[0].beta", 1), {"objects[2].legs[0].beta :", "vitesse de la lumière"}},
    {"UnknownDirection", withValue("objects[3].direction", "up"),
     {"objects[3].direction :", "« up »", "left, right, both"}},
    {"BlinkEveryPicosecond", withValue("objects[4].period", 1e-12),
     {"objects[4].period :", "1e-12", "plus que les 500 qu'une source peut émettre"}},
    {"HugeJourneyBlinking", withValue("objects[2].legs[0].duration", 1e6),
     {"objects[4].period :", "1000001", "plus que les 500"}},
    {"BlinkerOnNothing", withValue("objects[4].on", "Z"), {"objects[4].on :", "« Z »"}},
    {"BlinkerOnAFlash", withValue("objects[4].on", "F"), {"objects[4].on :", "« F » n'est ni une horloge ni un voyageur"}},
    {"BlinkerOnItself", withValue("objects[4].on", "B"), {"objects[4].on :", "« B »"}},
    {"RestingBlinkerWithoutEnd", withValue("objects[4].on", "A"), {"objects[4].until : champ manquant"}},
    {"EndBeforeStart", withValue("objects[4].until", -1), {"objects[4].until : la fin (-1) précède le début (0)"}},
    {"BlinkerOnAndFrame", withValue("objects[4].frame", "rails"), {"objects[4] :", "« on » exclut « frame »"}},
    {"TooManyObjects", withObjects(repeated(200, QJsonObject{{"kind", "event"}, {"name", text("e", "e")},
                                                             {"frame", "rails"}, {"t", 0}, {"x", 0}})),
     {"objects :", "206 objets", "200"}},
    {"TooManyClocks", withValue("objects[1].cars", 99), {"objects :", "101 horloges", "100"}},
    {"TooManyFlashes", withObjects(repeated(3, restingBlinker(399, "right"))),
     {"objects :", "1207 éclairs en tout", "1000"}},
    {"TooManyReceptions",
     [] {
         QJsonObject root = QJsonDocument::fromJson(withObjects(QJsonArray{restingBlinker(399, "both"),
                                                                            restingBlinker(399, "both")})())
                                .object();
         return json(edit(root, {"objects[1]", "cars"}, 20).toObject());
     },
     {"objects :", "1608 impulsions de lumière pour 22 horloges", "35376 réceptions", "20000"}},
    {"MirrorOnAClock", withObjects({mirrorOn("A", "rear")}), {"objects[6].on :", "« A » n'est pas un train"}},
    {"MirrorOnNothing", withObjects({mirrorOn("Z", "rear")}), {"objects[6].on :", "« Z »"}},
    {"MirrorOffTheTrain", withObjects({mirrorOn("T", 12)}),
     {"objects[6].at :", "12 n'est pas sur le train, long de 10"}},
    {"MirrorBeforeTheTrain", withObjects({mirrorOn("T", -0.5)}), {"objects[6].at :", "-0.5 n'est pas sur le train"}},
    {"MirrorAtAnUnknownPlace", withObjects({mirrorOn("T", "middle")}),
     {"objects[6].at :", "« middle » n'est pas une valeur permise (rear, front)"}},
    {"MirrorOnATrainWithoutPlace", withObjects({mirrorOn("T", QJsonValue::Undefined)}),
     {"objects[6].at : champ manquant"}},
    {"MirrorOnATrainAndAtX", withObjects({mirrorOn("T", "rear", 3)}), {"objects[6] :", "« on » exclut « frame » et « x »"}},
    {"RestingMirrorWithAPlace", withObjects({QJsonObject{{"kind", "mirror"}, {"name", text("m", "m")}, {"frame", "rails"},
                                                         {"x", 2}, {"at", "rear"}}}),
     {"objects[6].at :", "« on »"}},
    {"RestingMirrorWithoutX", withObjects({QJsonObject{{"kind", "mirror"}, {"name", text("m", "m")}, {"frame", "rails"}}}),
     {"objects[6].x : champ manquant"}},
    {"NegativeReflections", withValue("reflections", -1), {"reflections : -1 est moins que le minimum de 0"}},
    {"HalfAReflection", withValue("reflections", 2.5), {"reflections : 2.5 n'est pas un nombre entier"}},
    {"TooManyReflections", withValue("reflections", 1001), {"reflections : 1001 dépasse les 1000 réflexions permises"}},
    {"ReflectionsPassTheReceptionCap",
     [] {
         QJsonObject root = QJsonDocument::fromJson(withObjects({mirrorOn("T", "front")})()).object();
         root["reflections"] = 1000;
         return json(edit(root, {"objects[1]", "cars"}, 20).toObject());
     },
     {"reflections : 1000 réflexions permises : 1008 impulsions de lumière en tout", "22176 réceptions", "20000"}},
};

} // namespace

TEST_P(LaboratoryBadInput, IsRefusedWithAMessageNamingTheFault)
{
    const BadInput& row = GetParam();
    const ReadResult read = ScenarioReader::fromJson(row.input());
    // Stops here when the input is accepted, since there would be no message to search.
    ASSERT_FALSE(read.ok()) << row.name;
    // Only parts are compared, so the wording around them may change without touching the table.
    // They are decoded as UTF-8 because of the accents and French quotation marks.
    for (const char* part : row.expected)
        EXPECT_TRUE(read.error.contains(QString::fromUtf8(part)))
            << "message: " << read.error.toStdString() << "\nexpected: " << part;
}

// Names each test after its row instead of its position, so a single row can be run with a filter
// and inserting a row doesn't rename the others.
INSTANTIATE_TEST_SUITE_P(Rows, LaboratoryBadInput, ::testing::ValuesIn(BadInputs),
                         [](const ::testing::TestParamInfo<BadInput>& info) { return std::string(info.param.name); });

TEST(LaboratoryReader, TheBaseOfTheBadInputsIsValid)
{
    // Each row above breaks one thing of this scenario; it reads as it stands.
    const ReadResult read = ScenarioReader::fromJson(json(validScenario()));
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    EXPECT_EQ(read.scenario->objects.size(), 6u);
    // The file refers to other things by id, the scenario by index: "on": "V" has become object 2,
    // and in the next check the frame "train" has become frame 1.
    EXPECT_EQ(std::get<Blinker>(read.scenario->objects[4]).carrier, 2);
    EXPECT_EQ(std::get<Train>(read.scenario->objects[1]).frame, 1);
}

TEST(LaboratoryReader, FilesTooBigOrMissingAreRefusedByName)
{
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    const QString big = directory.filePath(QStringLiteral("énorme.kestravo"));
    QFile file(big);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray chunk(1 << 20, ' ');
    for (int i = 0; i < 8; ++i)
        file.write(chunk);
    file.close();
    ReadResult read = ScenarioReader::fromFile(big);
    ASSERT_FALSE(read.ok());
    EXPECT_TRUE(read.error.contains(big) && read.error.contains(QStringLiteral("8388608 octets")))
        << read.error.toStdString();

    read = ScenarioReader::fromFile(directory.filePath(QStringLiteral("absent.kestravo")));
    ASSERT_FALSE(read.ok());
    EXPECT_TRUE(read.error.contains(QStringLiteral("absent.kestravo : impossible d'ouvrir le fichier")))
        << read.error.toStdString();

    // A fault inside a file names the file, then the field.
    const QString broken = directory.filePath(QStringLiteral("cassé.kestravo"));
    ASSERT_TRUE(saving::writeFile(broken, ScenarioWriter::toJson(*ScenarioReader::fromJson(json(validScenario())).scenario)));
    QFile again(broken);
    ASSERT_TRUE(again.open(QIODevice::ReadWrite));
    QByteArray bytes = again.readAll();
    bytes.replace("\"cars\": 2", "\"cars\": 1000000");
    again.resize(0);
    again.write(bytes);
    again.close();
    read = ScenarioReader::fromFile(broken);
    EXPECT_EQ(read.error, QStringLiteral("cassé.kestravo : objects[1].cars : 1000000 dépasse les 100 voitures qu'un "
                                         "train peut avoir"));
}

// A named pipe with no writer would block the open for ever: anything but a
// regular file (a pipe, a device, a folder) is refused before a byte is read.
TEST(LaboratoryReader, PipesDevicesAndFoldersAreRefusedUnread)
{
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    const QString pipe = directory.filePath(QStringLiteral("tube.kestravo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString folder = directory.filePath(QStringLiteral("dossier.kestravo"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const struct {
        QString path;
        QString says;
    } rows[] = {
        {pipe, QStringLiteral("ce n'est pas un fichier ordinaire")},
        {folder, QStringLiteral("c'est un dossier")},
    };
    for (const auto& row : rows) {
        const ReadResult read = ScenarioReader::fromFile(row.path);
        ASSERT_FALSE(read.ok()) << row.path.toStdString();
        EXPECT_TRUE(read.error.startsWith(row.path + QStringLiteral(" : ")) && read.error.contains(row.says))
            << read.error.toStdString();
    }
    // The built-in scenarios, read from the program's resources, still open.
    EXPECT_TRUE(BuiltInScenarios::load(QStringLiteral("jumeaux"), BuiltInScenarios::resourceDirectory()).ok());
}

TEST(LaboratoryReader, BuiltInsRoundTripThroughTheWriter)
{
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    for (const QString& name : BuiltInScenarios::names()) {
        const ReadResult original = BuiltInScenarios::load(name, ScenarioDirectory);
        ASSERT_TRUE(original.ok()) << original.error.toStdString();
        const QString path = directory.filePath(name + QStringLiteral(".kestravo"));
        ASSERT_TRUE(saving::writeFile(path, ScenarioWriter::toJson(*original.scenario)));
        // The copy loads by name from the other directory, as from resources.
        const ReadResult copy = BuiltInScenarios::load(name, directory.path());
        ASSERT_TRUE(copy.ok()) << copy.error.toStdString();
        EXPECT_TRUE(*copy.scenario == *original.scenario) << name.toStdString();
        EXPECT_EQ(ScenarioWriter::toJson(*copy.scenario), ScenarioWriter::toJson(*original.scenario));
        // And a file path opens like a name.
        EXPECT_TRUE(BuiltInScenarios::open(path).ok());
    }
}

// The name offered when a scenario is saved: its title, as a name every
// folder takes.
TEST(LaboratoryWriter, OffersAFileNameMadeFromTheTitle)
{
    const struct {
        QString title, name;
    } cases[] = {
        {QStringLiteral("Le train d'Einstein"), QStringLiteral("Le train d'Einstein.kestravo")},
        {QStringLiteral("A/B : vitesse? \"c\" <1> | *"), QStringLiteral("A-B - vitesse- -c- -1- - -.kestravo")},
        {QStringLiteral("  deux\nlignes\t"), QStringLiteral("deux lignes.kestravo")},
        {QStringLiteral("..cachée"), QStringLiteral("cachée.kestravo")},
        {QStringLiteral(""), QStringLiteral("scenario.kestravo")},
        {QStringLiteral(" . . "), QStringLiteral("scenario.kestravo")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScenarioWriter::fileName(c.title), c.name) << c.title.toStdString();

    // A long title is cut to what folders take, never inside a character.
    for (const QString& unit : {QStringLiteral("é"), QStringLiteral("\U0001F680"), QStringLiteral("ab")}) {
        const QString name = ScenarioWriter::fileName(unit.repeated(400));
        const QByteArray bytes = name.toUtf8();
        EXPECT_LE(bytes.size(), ScenarioWriter::MaxFileNameBytes + 9) << unit.toStdString();
        EXPECT_GT(bytes.size(), ScenarioWriter::MaxFileNameBytes - 4) << unit.toStdString();
        EXPECT_EQ(QString::fromUtf8(bytes), name) << "no half character";
        EXPECT_TRUE(name.chopped(9).split(unit).join(QString()).isEmpty()) << name.toStdString();
    }
}

namespace {

// Damage of every kind to a valid file.
class Mutator {
public:
    explicit Mutator(unsigned seed)
        : m_random(seed)
    {
    }

    // Applies one to four kinds of damage in turn to its own copy of the bytes. It stops once
    // nothing is left, because the picks below need at least one byte to choose from.
    QByteArray mutate(QByteArray bytes)
    {
        const int rounds = pick(1, 4);
        for (int r = 0; r < rounds && !bytes.isEmpty(); ++r) {
            switch (pick(0, 5)) {
            case 0: // flip a byte's bits
                // Changes a single bit, which may turn a character into another one or break a
                // UTF-8 sequence.
                bytes[pick(0, int(bytes.size()) - 1)] ^= char(1 << pick(0, 7));
                break;
            case 1: // cut it short
                // The new length is always shorter than the old one and may be 0, which ends the
                // rounds.
                bytes.truncate(pick(0, int(bytes.size()) - 1));
                break;
            case 2: { // insert JSON-looking pieces
                // Besides brackets and separators there is a lone first byte of a UTF-8 pair, an
                // escaped null character and a run of nested arrays. The pick below is bounded by
                // hand at 14 for these 15 pieces, so the two must change together.
                static const char* pieces[] = {"{", "}", "[", "]", ",", ":", "\"", "null", "-", "1e308", "\"x\":",
                                               "\xc3", "\\u0000", "[[[[[[[[", "\"kind\":\"train\""};
                // A position equal to the size is allowed and appends the piece.
                bytes.insert(pick(0, int(bytes.size())), pieces[pick(0, 14)]);
                break;
            }
            case 3: // duplicate a slice
            {
                const int from = pick(0, int(bytes.size()) - 1);
                // The slice is at most 400 bytes and never runs past the end: with 10 bytes left
                // after the start, it takes 1 to 10.
                const int length = pick(1, std::min<int>(400, int(bytes.size()) - from));
                bytes.insert(pick(0, int(bytes.size())), bytes.mid(from, length));
                break;
            }
            // Takes both 4 and 5 from the pick, so numbers are changed twice as often as any other
            // damage is done. This kind often leaves valid JSON, which lets the input get past the
            // parser to the checks on values.
            default: { // change a number
                static const QRegularExpression numbers(QStringLiteral("-?\\d+(\\.\\d+)?([eE][-+]?\\d+)?"));
                // Invalid UTF-8 left by an earlier round becomes replacement characters here, and
                // is written back as such.
                const QString text = QString::fromUtf8(bytes);
                QList<QRegularExpressionMatch> found;
                for (auto it = numbers.globalMatch(text); it.hasNext();)
                    found << it.next();
                // Leaves the switch only; the round passes without a change and the next one goes
                // on.
                if (found.isEmpty())
                    break;
                // Several values lie on both sides of a limit: 100 and 101 for cars, 1000000 and
                // 1e7 for positions, 0.999999999 and 1.0000001 for speeds. The pick below must
                // match the 16 entries.
                static const char* values[] = {"0", "-0", "1", "-1", "0.999999999", "1.0000001", "100", "101",
                                               "1000000", "1e-12", "1e6", "1e7", "2.5", "-7", "1e300", "0.5"};
                const QRegularExpressionMatch& m = found[pick(0, int(found.size()) - 1)];
                // Match positions count QString characters, not bytes, so the replacement is made
                // in the decoded text and encoded afterwards.
                const QString changed = text.left(m.capturedStart()) + QLatin1String(values[pick(0, 15)])
                    + text.mid(m.capturedEnd());
                bytes = changed.toUtf8();
                break;
            }
            }
        }
        return bytes;
    }

private:
    // Both ends are included, so callers pass the last valid index and not the size.
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    std::mt19937 m_random;
};

} // namespace

TEST(LaboratoryReader, DamagedBuiltInsNeverCrashOrHang)
{
    std::vector<QByteArray> files;
    for (const QString& name : BuiltInScenarios::names()) {
        QFile file(BuiltInScenarios::path(name, ScenarioDirectory));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        files.push_back(file.readAll());
    }
    // The fixed seed makes a failure repeatable, but the generator's state runs through all
    // iterations: to get the input of iteration 500 again, the 500 before it must run too.
    Mutator mutator(31415);
    int accepted = 0, refused = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 4000; ++i) {
        // Takes the files in turn, starting each time from the undamaged bytes, so damage doesn't
        // build up from one iteration to the next.
        const QByteArray damaged = mutator.mutate(files[i % files.size()]);
        const ReadResult read = ScenarioReader::fromJson(damaged);
        if (!read.ok()) {
            ++refused;
            // A refusal without a message would leave the user with nothing to go on, so it counts
            // as a failure.
            ASSERT_FALSE(read.error.isEmpty()) << "iteration " << i;
            continue;
        }
        ++accepted;
        // What is accepted is within the caps, computes, and round-trips.
        const Scenario& s = *read.scenario;
        ASSERT_LE(int(s.frames.size()), limits::frames);
        ASSERT_LE(int(s.objects.size()), limits::objects);
        // Tries both kinds of physics whatever the scenario asks for, since the reader's caps have
        // to hold for either.
        for (Physics physics : {Physics::Einstein, Physics::Galilee}) {
            const Experiment lab(s, physics);
            // The reader's caps must be tight enough that whatever it accepts is computed without
            // truncation.
            ASSERT_FALSE(lab.truncated()) << "iteration " << i;
            ASSERT_LE(int(lab.clocks().size()), limits::clocks);
            // The text is thrown away; what matters is that the table can be built for any
            // accepted scenario.
            EventsTable(lab).toTsv();
        }
        // An accepted file may hold unusual but permitted values, so this takes the writer further
        // than the built-in scenarios do.
        const ReadResult again = ScenarioReader::fromJson(ScenarioWriter::toJson(s));
        ASSERT_TRUE(again.ok()) << "iteration " << i << ": " << again.error.toStdString();
        ASSERT_TRUE(*again.scenario == s) << "iteration " << i;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Damage of every kind: some files still read, most do not.
    EXPECT_GT(accepted, 100);
    // Both minimums guard the test itself: if nearly everything were refused, or accepted, one of
    // the two branches would hardly be exercised.
    EXPECT_GT(refused, 1000);
    // Covers the whole loop, so it allows 30 ms an iteration on average.
    EXPECT_LT(seconds, 120.0);
    // Printed on success too, so a drift towards one of the limits can be seen before it is
    // crossed.
    std::cout << "fuzz: " << accepted << " accepted, " << refused << " refused in " << seconds << " s\n";
}
