// Editing a scenario's objects, frames and texts: every edit and its inverse
// give the scenario back (blinkers still on their carriers, objects in their
// frames), an edit the reader would refuse is refused with the reader's
// message, the editable properties set what they name, and an edited scenario
// saves and reads back the same.
#include "laboratory/BuiltInScenarios.h"
#include "laboratory/Limits.h"
#include "laboratory/NewObject.h"
#include "laboratory/ObjectProperties.h"
#include "laboratory/ScenarioEdit.h"
#include "laboratory/ScenarioProperties.h"
#include "laboratory/ScenarioReader.h"
#include "laboratory/ScenarioWriter.h"

#include <gtest/gtest.h>

#include <functional>

using namespace laboratory;

namespace {

// Built from a path fixed at compile time, so the tests find the scenarios from whatever directory
// they are run in.
const QString ScenarioDirectory = QStringLiteral(KESTRAVO_SOURCE_DIR "/resources/scenarios");

// The twins: a clock (0) and a traveller (1) that carry blinkers (5, 6),
// and three named events (2, 3, 4).
// The twins without their activity, whose steps hold on to the events and
// frames these edits remove (that hold is tested on its own).
Scenario twins()
{
    const ReadResult read = BuiltInScenarios::load(QStringLiteral("jumeaux"), ScenarioDirectory);
    EXPECT_TRUE(read.ok()) << read.error.toStdString();
    Scenario s = read.scenario.value_or(Scenario{});
    s.activity.reset();
    return s;
}

// The id of the object each blinker rides on, in order.
QStringList carriers(const Scenario& s)
{
    // Blinkers store their carrier as an index into objects, which shifts when something is
    // inserted or removed before it. Turning the index into an id gives a list that stays equal
    // across such shifts; "-" marks a blinker with no carrier, whose negative index must not be
    // used as a subscript.
    QStringList ids;
    for (const Object& o : s.objects)
        if (const auto* b = std::get_if<Blinker>(&o))
            ids << (b->carrier >= 0 ? objectId(s.objects[std::size_t(b->carrier)]) : QStringLiteral("-"));
    return ids;
}

// The twins with a clock on board the returning rocket (object 7, frame 2).
Scenario twinsWithOnBoardClock()
{
    Scenario s = twins();
    // Appended after the twins' own seven objects, so the indices 0 to 6 used elsewhere still
    // hold. It gives frame 2 an occupant, which the frame tests need: removing frame 1 must
    // renumber this clock's frame, and removing frame 2 must be refused because of it.
    s.objects.push_back(Clock{QStringLiteral("bord"), {QStringLiteral("à bord"), QStringLiteral("on board")}, 2, 1});
    return s;
}

// The id of the frame each object is at rest in ("" for a traveller or a
// carried source), in order.
QStringList restFrames(const Scenario& s)
{
    // As with carriers(), ids stand in for indices: adding or removing a frame renumbers those
    // after it, while the id of the frame an object rests in must not change.
    QStringList ids;
    for (const Object& o : s.objects) {
        int frame = -1;
        // Blinkers are taken first because they do have a frame field, but it counts as a place of
        // rest only when nothing carries them. Letting them fall through to the visit below would
        // report a frame for carried ones too.
        if (const auto* b = std::get_if<Blinker>(&o))
            frame = b->carrier < 0 ? b->frame : -1;
        else if (!std::holds_alternative<Traveller>(o))
            frame = std::visit(
                [](const auto& x) {
                    // std::visit instantiates the lambda for each alternative of Object, Traveller
                    // included, even though the test above keeps travellers from getting here at
                    // run time. Without the if constexpr, x.frame would have to compile for a type
                    // that is not at rest in one frame.
                    if constexpr (std::is_same_v<std::decay_t<decltype(x)>, Traveller>)
                        return -1;
                    else
                        return x.frame;
                },
                o);
        ids << (frame >= 0 ? s.frames[std::size_t(frame)].id : QString());
    }
    return ids;
}

// Changes a copy and leaves the scenario alone, so the result can be handed to
// ScenarioEdit::replace together with the untouched s. T has to be written out at the call, since
// it cannot be deduced from a lambda passed as a std::function. std::get throws if the object at
// that index is of another kind.
template <class T> T edited(const Scenario& s, int index, const std::function<void(T&)>& change)
{
    T object = std::get<T>(s.objects[std::size_t(index)]);
    change(object);
    return object;
}

} // namespace

TEST(ScenarioEdit, EveryEditThenItsInverseGivesTheScenarioBack)
{
    const Scenario s = twins();
    // The literal indices in the cases below rest on this count and on the order of the scenario's
    // objects, so a change to the scenario resource stops the test here and not at some obscure
    // later mismatch.
    ASSERT_EQ(s.objects.size(), 7u);
    const QStringList carried = carriers(s);
    ASSERT_EQ(carried, (QStringList{QStringLiteral("terre"), QStringLiteral("voyageur")}));

    struct Case {
        const char* what;
        ScenarioEdit edit;
        int objects; // after the edit
    };
    // The positions are picked for what they do to the carrier indices 0 and 1. Adding at 0 must
    // turn them into 1 and 2; adding at 1 must leave the first at 0 and move the second to 2;
    // removing 3 moves the blinkers themselves from 5 and 6 to 4 and 5 but leaves their carriers'
    // indices as they were. Adding at 7, the current size, appends.
    const Case cases[] = {
        {"a train added at the end", ScenarioEdit::add(7, newObject(s, ObjectKind::Train)), 8},
        {"a flash added first, before the carriers", ScenarioEdit::add(0, newObject(s, ObjectKind::Flash)), 8},
        {"a blinker added between the carriers", ScenarioEdit::add(1, newObject(s, ObjectKind::Blinker)), 8},
        {"an event removed between carriers and blinkers", ScenarioEdit::remove(s, 3), 6},
        {"a blinker removed", ScenarioEdit::remove(s, 6), 6},
        {"the traveller's speed", ScenarioEdit::replace(s, 1, edited<Traveller>(s, 1, [](Traveller& t) {
                                                            // Must differ from the speed in the scenario file,
                                                            // or the check below that the edit changed something
                                                            // would fail.
                                                            t.legs[0].beta = 0.6;
                                                        })),
         7},
        {"an event moved", ScenarioEdit::moveEvent(s, 3, 4.25, 3.5), 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // apply() gives its result as a new scenario and s is const, so s serves as the starting
        // point of each case and as the reference its undo is compared with.
        const EditResult done = c.edit.apply(s);
        ASSERT_TRUE(done.ok()) << done.error.toStdString();
        EXPECT_EQ(int(done.scenario->objects.size()), c.objects);
        EXPECT_FALSE(*done.scenario == s);
        // The blinkers that were there still ride on the same objects.
        QStringList after = carriers(*done.scenario);
        // A blinker added by the edit has no carrier yet and shows as "-". Dropping those entries
        // leaves the ones that were there before, which can then be compared with the list taken
        // at the start.
        after.removeAll(QStringLiteral("-"));
        // Removing object 6 takes away one of the two carried blinkers, so its entry is rightly
        // missing from the list and the comparison is skipped for that case alone.
        if (c.edit.kind() != ScenarioEdit::Kind::Remove || c.edit.index() != 6) {
            EXPECT_EQ(after, carried);
        }
        // inverse() is given no scenario, so the edit itself must hold what undoing needs, such as
        // the object it removed. That is why remove, replace and moveEvent are built from s. The
        // inverse applies to the edited scenario, not to s.
        const EditResult undone = c.edit.inverse().apply(*done.scenario);
        ASSERT_TRUE(undone.ok()) << undone.error.toStdString();
        EXPECT_TRUE(*undone.scenario == s);
        // And redone: the same edit on the same scenario gives the same result.
        EXPECT_TRUE(*c.edit.inverse().inverse().apply(s).scenario == *done.scenario);
    }

    // The coordinates are compared exactly: they have to be stored as given, with no conversion
    // between frames on the way, and the event has to keep its own frame.
    const EditResult moved = ScenarioEdit::moveEvent(s, 3, 4.25, 3.5).apply(s);
    const auto& event = std::get<NamedEvent>(moved.scenario->objects[3]);
    EXPECT_EQ(event.t, 4.25);
    EXPECT_EQ(event.x, 3.5);
    EXPECT_EQ(event.frame, 0);
}

// Refused: the scenario is not given, the message names the object and says
// what the reader says of the value.
TEST(ScenarioEdit, AnEditTheReaderWouldRefuseIsRefusedWithItsMessage)
{
    const Scenario s = twins();
    Scenario full = s;
    while (int(full.objects.size()) < limits::objects)
        full.objects.push_back(newObject(full, ObjectKind::Event));
    ASSERT_TRUE(ScenarioEdit::check(full).isEmpty());
    Scenario other = s;
    std::get<Traveller>(other.objects[1]).legs[1].duration = 6;

    struct Case {
        const char* what;
        const Scenario& on;
        ScenarioEdit edit;
        QString message; // the whole message, or its start ending with "…"
    };
    const Case cases[] = {
        {"faster than light", s,
         ScenarioEdit::replace(s, 1, edited<Traveller>(s, 1, [](Traveller& t) { t.legs[1].beta = -1.2; })),
         QStringLiteral("« voyageur ».legs[1].beta : -1.2 c n'est pas une vitesse possible : il faut moins que la "
                        "vitesse de la lumière (-1 < β < 1)")},
        {"a rod of no length", s, ScenarioEdit::add(7, [&] {
             Train t = std::get<Train>(newObject(s, ObjectKind::Train));
             t.length = 0;
             return t;
         }()),
         QStringLiteral("« Train 1 ».length : 0 n'est pas strictement positif")},
        {"too many cars", s, ScenarioEdit::add(7, [&] {
             Train t = std::get<Train>(newObject(s, ObjectKind::Train));
             t.cars = limits::cars + 1;
             return t;
         }()),
         QStringLiteral("« Train 1 ».cars : 101 dépasse les 100 voitures qu'un train peut avoir")},
        {"too far", s, ScenarioEdit::moveEvent(s, 2, 0, 2e6),
         QStringLiteral("« départ ».x : 2000000 dépasse 1000000 en valeur absolue")},
        {"one object too many", full, ScenarioEdit::add(0, newObject(full, ObjectKind::Clock)),
         QStringLiteral("objects : 201 objets, plus que les 200 permis")},
        {"the carrier of a blinker", s, ScenarioEdit::remove(s, 1),
         QStringLiteral("« voyageur » porte la source « signal du voyageur » : retirez d'abord la source")},
        {"made for another scenario", other, ScenarioEdit::remove(s, 1),
         QStringLiteral("l'objet « voyageur » a changé depuis")},
        {"a clock moved as an event", s, ScenarioEdit::moveEvent(s, 0, 1, 1),
         QStringLiteral("cet objet n'existe pas ou n'est pas de la bonne sorte")},
        {"past the end", s, ScenarioEdit::add(8, newObject(s, ObjectKind::Clock)),
         QStringLiteral("cet objet n'existe pas ou n'est pas de la bonne sorte")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const EditResult result = c.edit.apply(c.on);
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(result.error, c.message);
    }

    // The names follow the language asked for.
    const EditResult english = cases[0].edit.apply(s, Language::English);
    EXPECT_TRUE(english.error.startsWith(QStringLiteral("« traveller ».legs[1].beta"))) << english.error.toStdString();

    // A door's event stays while the door refers to it; an event no door
    // names goes.
    const ReadResult barn = BuiltInScenarios::load(QStringLiteral("perche-grange"), ScenarioDirectory);
    ASSERT_TRUE(barn.ok()) << barn.error.toStdString();
    const auto index = [&](const char* id) {
        for (int i = 0; i < int(barn.scenario->objects.size()); ++i)
            if (objectId(barn.scenario->objects[std::size_t(i)]) == QLatin1String(id))
                return i;
        ADD_FAILURE() << id;
        return 0;
    };
    EXPECT_EQ(ScenarioEdit::remove(*barn.scenario, index("fermeture")).apply(*barn.scenario).error,
              QStringLiteral("« porte arrière ».door.closes : aucun événement nommé ne s'appelle « fermeture »"));
    // The activity stops at the pole's entry: it stays while a step uses it.
    const EditResult used = ScenarioEdit::remove(*barn.scenario, index("entree")).apply(*barn.scenario);
    EXPECT_TRUE(used.error.contains(QStringLiteral("de l'activité"))) << used.error.toStdString();
    Scenario plain = *barn.scenario;
    plain.activity.reset();
    EXPECT_TRUE(ScenarioEdit::remove(plain, index("entree")).apply(plain).ok());
}

TEST(NewObject, EveryKindIsAcceptedWithANameAndIdOfItsOwn)
{
    Scenario s = twins();
    for (int round = 0; round < 2; ++round)
        for (int k = 0; k < objectKinds; ++k) {
            const Object object = newObject(s, ObjectKind(k));
            EXPECT_EQ(kindOf(object), ObjectKind(k));
            const EditResult added = ScenarioEdit::add(int(s.objects.size()), object).apply(s);
            ASSERT_TRUE(added.ok()) << added.error.toStdString();
            s = *added.scenario;
        }
    // The twins already have three events: the next ones are 4 and 5.
    EXPECT_EQ(objectName(s.objects[7]).fr, QStringLiteral("Horloge 2"));
    EXPECT_EQ(objectName(s.objects[12]).en, QStringLiteral("Event 4"));
    EXPECT_EQ(objectId(s.objects[19]), QStringLiteral("evenement5"));
    EXPECT_EQ(objectName(s.objects[14]).fr, QStringLiteral("Horloge 3"));
    EXPECT_EQ(objectId(s.objects[20]), QStringLiteral("miroir2"));
}

// Each property sets what its label says, and only that.
TEST(ObjectProperties, SetWhatTheyName)
{
    const Scenario s = twins();
    struct Case {
        int object;
        QString label;
        QVariant value;
        std::function<bool(const Object&)> holds;
    };
    const Case cases[] = {
        {1, QStringLiteral("Étape 2 : β"), -0.6, [](const Object& o) { return std::get<Traveller>(o).legs[1].beta == -0.6; }},
        {1, QStringLiteral("Étape 1 : durée"), 2.5,
         [](const Object& o) { return std::get<Traveller>(o).legs[0].duration == 2.5; }},
        {1, QStringLiteral("Étapes"), 3,
         [](const Object& o) {
             const auto& legs = std::get<Traveller>(o).legs;
             // The last one's speed and duration; not its destination, where it starts.
             return legs.size() == 3 && legs[2].beta == legs[1].beta && legs[2].duration == legs[1].duration
                 && !legs[2].to;
         }},
        {1, QStringLiteral("Étapes"), 1, [](const Object& o) { return std::get<Traveller>(o).legs.size() == 1; }},
        {1, QStringLiteral("Départ : x"), -2.0, [](const Object& o) { return std::get<Traveller>(o).start.x == -2; }},
        {0, QStringLiteral("Référentiel"), 2, [](const Object& o) { return std::get<Clock>(o).frame == 2; }},
        {0, QStringLiteral("Nom (anglais)"), QStringLiteral("Home"),
         [](const Object& o) { return objectName(o) == LocalText{QStringLiteral("Terre"), QStringLiteral("Home")}; }},
        {3, QStringLiteral("t"), 7.0, [](const Object& o) { return std::get<NamedEvent>(o).t == 7; }},
        {5, QStringLiteral("Fin (temps propre)"), QVariant(),
         [](const Object& o) { return !std::get<Blinker>(o).until.has_value(); }},
        {5, QStringLiteral("Lumière"), 0,
         [](const Object& o) { return std::get<Blinker>(o).direction == Direction::Left; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label.toStdString());
        const ObjectProperties properties(s, c.object, Language::French);
        int row = -1;
        for (int i = 0; i < properties.count(); ++i)
            if (properties.at(i).label == c.label)
                row = i;
        ASSERT_GE(row, 0);
        const std::optional<Object> changed = properties.with(row, c.value);
        ASSERT_TRUE(changed.has_value());
        EXPECT_TRUE(c.holds(*changed));
        // The property shows the new value once the object is in the scenario.
        const EditResult applied = ScenarioEdit::replace(s, c.object, *changed).apply(s);
        if (applied.ok()) {
            EXPECT_EQ(ObjectProperties(*applied.scenario, c.object, Language::French).at(row).value, c.value);
        }
    }

    // A carried blinker has no frame or place of its own; a value of the
    // wrong sort, a choice off the list or a leg count out of range is refused.
    const ObjectProperties blinker(s, 5, Language::French);
    for (int i = 0; i < blinker.count(); ++i)
        EXPECT_NE(blinker.at(i).label, QStringLiteral("Référentiel"));
    const ObjectProperties traveller(s, 1, Language::French);
    QString error;
    EXPECT_FALSE(traveller.with(0, 3.0, &error));
    EXPECT_EQ(error, QStringLiteral("Nom (français) : valeur d'une autre sorte que celle attendue"));
    EXPECT_FALSE(traveller.with(4, limits::legs + 1, &error));
    EXPECT_EQ(error, QStringLiteral("Étapes : de 1 à 20"));
    EXPECT_FALSE(traveller.with(4, 0, &error));
    EXPECT_FALSE(ObjectProperties(s, 0, Language::French).with(2, 3, &error));
    EXPECT_EQ(error, QStringLiteral("Référentiel : choix hors de la liste"));
    EXPECT_EQ(ObjectProperties(s, 0, Language::French).at(2).choices,
              (QStringList{QStringLiteral("Terre"), QStringLiteral("fusée à l'aller"), QStringLiteral("fusée au retour")}));
}

// A scenario after several edits, with numbers as a mouse gives them, saves
// and reads back field for field.
TEST(ScenarioEdit, AnEditedScenarioSavesAndReadsBackTheSame)
{
    Scenario s = twins();
    std::vector<ScenarioEdit> edits;
    // The edits are all built from the original s before one is applied, so their positions count
    // on the earlier ones: the k-th add aims at size + k, which is the end only once k objects
    // have gone in. Applying them in another order would point past the end. Their names cannot
    // clash, as each is of a different kind.
    for (int k = 0; k < objectKinds; ++k)
        edits.push_back(ScenarioEdit::add(int(s.objects.size()) + k, newObject(s, ObjectKind(k))));
    for (const ScenarioEdit& edit : edits) {
        const EditResult r = edit.apply(s);
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        s = *r.scenario;
    }
    // Object 12 is the event just added, 7 + 5. Neither 3/7 nor -1/3 has an exact binary or
    // decimal form, so the exact comparisons at the end hold only if the writer puts down enough
    // digits to recover the same double.
    const EditResult moved = ScenarioEdit::moveEvent(s, 12, 3.0 / 7.0, -1.0 / 3.0).apply(s);
    ASSERT_TRUE(moved.ok());
    // Built from the moved scenario and not from s, since an edit is checked against the scenario
    // it is applied to. Taking out object 3 brings the moved event from 12 to 11, where the last
    // check looks for it.
    const EditResult removed = ScenarioEdit::remove(*moved.scenario, 3).apply(*moved.scenario);
    ASSERT_TRUE(removed.ok());
    s = *removed.scenario;

    const ReadResult back = ScenarioReader::fromJson(ScenarioWriter::toJson(s));
    ASSERT_TRUE(back.ok()) << back.error.toStdString();
    EXPECT_TRUE(*back.scenario == s);
    EXPECT_EQ(std::get<NamedEvent>(back.scenario->objects[11]).t, 3.0 / 7.0);
}

// Frames added (before and after the ones objects use), removed, renamed,
// sped up, and the texts set: each then its inverse gives the scenario back,
// the objects stay in the same frames, and the result saves and reads back.
TEST(ScenarioEdit, FrameAndTextEditsThenTheirInversesGiveTheScenarioBack)
{
    const Scenario s = twinsWithOnBoardClock();
    const QStringList frames = restFrames(s);
    // Confirms that index 2 is the frame called "retour" and that the on-board clock rests in it;
    // the cases below count on both.
    ASSERT_EQ(frames.last(), QStringLiteral("retour"));
    Frame renamed = s.frames[2];
    renamed.name = {QStringLiteral("retour"), QStringLiteral("back")};
    Frame faster = s.frames[1];
    faster.beta = 0.6;
    // The line breaks are there for the saving: they have to survive the trip through JSON in both
    // languages.
    const ScenarioTexts texts{{QStringLiteral("Jumeaux"), QStringLiteral("Twins")},
                              {QStringLiteral("Un seul\nchange de référentiel."),
                               QStringLiteral("Only one\nchanges frames.")}};

    struct Case {
        const char* what;
        ScenarioEdit edit;
        int frames; // after the edit
    };
    // With the clock in frame 2, adding a frame at 1 must make its index 3, and removing frame 1
    // must make it 1. Adding at 3 leaves it alone. Nothing is added at 0, where the reference
    // frame stays.
    const Case cases[] = {
        {"a frame added after the reference one", ScenarioEdit::addFrame(1, newFrame(s)), 4},
        {"a frame added last", ScenarioEdit::addFrame(3, newFrame(s)), 4},
        {"an unused frame removed, before a used one", ScenarioEdit::removeFrame(s, 1), 2},
        {"a frame renamed", ScenarioEdit::replaceFrame(s, 2, renamed), 3},
        {"a frame's speed", ScenarioEdit::replaceFrame(s, 1, faster), 3},
        {"the title and commentary", ScenarioEdit::setTexts(s, texts), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const EditResult done = c.edit.apply(s);
        ASSERT_TRUE(done.ok()) << done.error.toStdString();
        EXPECT_EQ(int(done.scenario->frames.size()), c.frames);
        EXPECT_FALSE(*done.scenario == s);
        // Ids are compared because the indices are expected to change; an object left on its old
        // index would show up here as having moved to another frame.
        EXPECT_EQ(restFrames(*done.scenario), frames);
        // Reading the result back as well checks that renumbered frames are written consistently,
        // not just consistent in memory.
        const ReadResult back = ScenarioReader::fromJson(ScenarioWriter::toJson(*done.scenario));
        ASSERT_TRUE(back.ok()) << back.error.toStdString();
        EXPECT_TRUE(*back.scenario == *done.scenario);
        const EditResult undone = c.edit.inverse().apply(*done.scenario);
        ASSERT_TRUE(undone.ok()) << undone.error.toStdString();
        EXPECT_TRUE(*undone.scenario == s);
    }
    EXPECT_EQ(ScenarioEdit::setTexts(s, texts).apply(s).scenario->commentary.fr,
              QStringLiteral("Un seul\nchange de référentiel."));
}

// A frame an object is at rest in, the reference frame, a speed the reader
// refuses, a taken id, one frame too many, an edit made for another scenario.
TEST(ScenarioEdit, AFrameOrTextEditTheReaderWouldRefuseIsRefusedWithItsMessage)
{
    const Scenario s = twinsWithOnBoardClock();
    Scenario resting = s;
    Blinker lamp = std::get<Blinker>(newObject(s, ObjectKind::Blinker));
    // A source that is not carried rests in a frame of its own, so it holds on to frame 2 as the
    // clock does. The message then has to list both objects, in the order of the scenario.
    lamp.frame = 2;
    resting.objects.push_back(lamp);
    Scenario full = s;
    // As with the objects, each new frame is made from the scenario filled so far, so that ids and
    // names stay distinct and the count is the one rule broken later: 11 frames for 10 allowed.
    while (int(full.frames.size()) < limits::frames)
        full.frames.push_back(newFrame(full));
    Frame moving = s.frames[0];
    moving.beta = 0.5;
    Frame light = s.frames[1];
    // Exactly 1, to show that the speed of light itself is excluded and not just what lies beyond
    // it.
    light.beta = 1;
    Frame unnamed = s.frames[1];
    unnamed.name = {};
    Scenario retitled = s;
    // One text in one language is enough of a difference for an edit of the texts built from s to
    // be refused.
    retitled.title.fr = QStringLiteral("Autre");

    struct Case {
        const char* what;
        const Scenario& on;
        ScenarioEdit edit;
        QString message;
    };
    // The reference frame is guarded in three ways: it cannot be removed, nothing can be added
    // before it, and its speed has to stay 0. The frame with a taken id is a plain copy of frame
    // 1, and it is the id, "aller", that the message quotes as already present.
    const Case cases[] = {
        {"a frame a clock is at rest in", s, ScenarioEdit::removeFrame(s, 2),
         QStringLiteral("le référentiel « fusée au retour » est encore celui de « à bord » : choisissez d'abord un "
                        "autre référentiel pour ces objets")},
        {"a frame a clock and a source are at rest in", resting, ScenarioEdit::removeFrame(resting, 2),
         QStringLiteral("le référentiel « fusée au retour » est encore celui de « à bord », « Source 3 » : "
                        "choisissez d'abord un autre référentiel pour ces objets")},
        {"the reference frame", s, ScenarioEdit::removeFrame(s, 0),
         QStringLiteral("le référentiel de référence ne peut pas être retiré")},
        {"a frame before the reference one", s, ScenarioEdit::addFrame(0, newFrame(s)),
         QStringLiteral("ce référentiel n'existe pas")},
        {"the reference frame moving", s, ScenarioEdit::replaceFrame(s, 0, moving),
         QStringLiteral("« Terre ».beta : le premier référentiel est celui de référence, au repos : β = 0, pas 0.5")},
        {"a frame at the speed of light", s, ScenarioEdit::replaceFrame(s, 1, light),
         QStringLiteral("« fusée à l'aller ».beta : 1 c n'est pas une vitesse possible : il faut moins que la "
                        "vitesse de la lumière (-1 < β < 1)")},
        {"a frame with a taken id", s, ScenarioEdit::addFrame(3, s.frames[1]),
         QStringLiteral("« fusée à l'aller ».id : le référentiel « aller » existe déjà")},
        {"one frame too many", full, ScenarioEdit::addFrame(1, newFrame(full)),
         QStringLiteral("frames : 11 référentiels, plus que les 10 permis")},
        {"texts made for another scenario", retitled, ScenarioEdit::setTexts(s, {}),
         QStringLiteral("le titre ou le commentaire a changé depuis")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const EditResult result = c.edit.apply(c.on);
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(result.error, c.message);
    }
    // A frame with no name: whatever the reader says of it, it is refused.
    EXPECT_FALSE(ScenarioEdit::replaceFrame(s, 1, unnamed).apply(s).ok());
}

// A blinking source's carrier: the frames to rest in and the clocks and
// travellers listed before it. Leaving a traveller, it stops where the
// traveller's clock could at most read; the change undoes like any edit.
TEST(ObjectProperties, ABlinkersCarrierIsChosenAmongFramesAndEarlierClocksAndTravellers)
{
    const Scenario s = twins();
    const ObjectProperties properties(s, 6, Language::French);
    int row = -1;
    for (int i = 0; i < properties.count(); ++i)
        if (properties.at(i).label == QStringLiteral("Porteur"))
            row = i;
    ASSERT_GE(row, 0);
    // The frames come first, in scenario order, then the possible carriers. With three frames,
    // choice 3 is object 0 and choice 4 is object 1. The value 4 expected below is therefore the
    // traveller, which carries this blinker.
    EXPECT_EQ(properties.at(row).choices,
              (QStringList{QStringLiteral("au repos : Terre"), QStringLiteral("au repos : fusée à l'aller"),
                           QStringLiteral("au repos : fusée au retour"), QStringLiteral("porté par Terre (Horloge)"),
                           QStringLiteral("porté par voyageur (Voyageur)")}));
    EXPECT_EQ(properties.at(row).value, 4);

    struct Case {
        int choice;
        int carrier;
        int frame;
        std::optional<double> until;
    };
    // Choices below 3 set the frame and clear the carrier to -1; the others set the carrier and
    // leave the frame at 0. Leaving the traveller gives the blinker an end at 10, whether it goes
    // to a frame or to the clock. Choosing the present carrier again, 4, must not add an end where
    // there was none.
    const Case cases[] = {{1, -1, 1, 10.0}, {3, 0, 0, 10.0}, {4, 1, 0, std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        const std::optional<Object> changed = properties.with(row, c.choice);
        ASSERT_TRUE(changed.has_value());
        const auto& b = std::get<Blinker>(*changed);
        EXPECT_EQ(b.carrier, c.carrier);
        EXPECT_EQ(b.frame, c.frame);
        EXPECT_EQ(b.until, c.until);
        const ScenarioEdit edit = ScenarioEdit::replace(s, 6, *changed);
        const EditResult done = edit.apply(s);
        ASSERT_TRUE(done.ok()) << done.error.toStdString();
        // Reads the choice back from the edited scenario, which checks the conversion the other
        // way: from carrier and frame to a position in the list.
        EXPECT_EQ(ObjectProperties(*done.scenario, 6, Language::French).at(row).value, c.choice);
        const ReadResult back = ScenarioReader::fromJson(ScenarioWriter::toJson(*done.scenario));
        ASSERT_TRUE(back.ok()) << back.error.toStdString();
        EXPECT_TRUE(*back.scenario == *done.scenario);
        EXPECT_TRUE(*edit.inverse().apply(*done.scenario).scenario == s);
    }
    // Only what comes before a source can carry it: not a clock listed after.
    const Scenario later = twinsWithOnBoardClock();
    // The added clock is object 7 and the blinker object 6, so the list must not grow. The row
    // found earlier can be reused because the blinker is the same in both scenarios.
    EXPECT_EQ(ObjectProperties(later, 6, Language::French).at(row).choices, properties.at(row).choices);
}

// The scenario's own properties set its texts and its frames' names and
// speeds; the reference frame has no speed to set.
TEST(ScenarioProperties, SetWhatTheyName)
{
    const Scenario s = twins();
    const ScenarioProperties properties(s, Language::French);
    struct Case {
        QString label;
        QVariant value;
        int frame;
        std::function<bool(const Scenario&)> holds;
    };
    // A frame of -1 means the property belongs to the scenario as a whole. Each predicate that can
    // also looks at a neighbour: the other language of the same text, or the speed of frame 2,
    // still -0.8 after frame 1 is set to 0.6.
    const Case cases[] = {
        {QStringLiteral("Titre (anglais)"), QStringLiteral("Twins"), -1,
         [](const Scenario& r) { return r.title == LocalText{QStringLiteral("Les jumeaux"), QStringLiteral("Twins")}; }},
        {QStringLiteral("Commentaire (français)"), QStringLiteral("Court."), -1,
         [&](const Scenario& r) { return r.commentary.fr == QStringLiteral("Court.") && r.commentary.en == s.commentary.en; }},
        {QStringLiteral("Référentiel « fusée au retour » : nom (français)"), QStringLiteral("retour"), 2,
         [](const Scenario& r) { return r.frames[2].name.fr == QStringLiteral("retour"); }},
        {QStringLiteral("Référentiel « fusée à l'aller » : β"), 0.6, 1,
         [](const Scenario& r) { return r.frames[1].beta == 0.6 && r.frames[2].beta == -0.8; }},
    };
    QStringList labels;
    for (int i = 0; i < properties.count(); ++i)
        labels << properties.at(i).label;
    // The β row is left out for the reference frame, so the rows per frame are not uniform and a
    // row number cannot be worked out from a frame index.
    EXPECT_FALSE(labels.contains(QStringLiteral("Référentiel « Terre » : β")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label.toStdString());
        // indexOf gives -1 for a missing label, which the next line turns into a failure before
        // the row is used.
        const int row = int(labels.indexOf(c.label));
        ASSERT_GE(row, 0);
        EXPECT_EQ(properties.frameOf(row), c.frame);
        // Unlike ObjectProperties::with, this gives a ready ScenarioEdit, since a row may concern
        // the texts or a frame and each needs its own kind of edit.
        const std::optional<ScenarioEdit> edit = properties.edit(row, c.value);
        ASSERT_TRUE(edit.has_value());
        const EditResult done = edit->apply(s);
        ASSERT_TRUE(done.ok()) << done.error.toStdString();
        EXPECT_TRUE(c.holds(*done.scenario));
    }
    QString error;
    // A number for the French title: no edit is made and the reason goes to the string passed in.
    EXPECT_FALSE(properties.edit(0, 2.0, &error));
    EXPECT_EQ(error, QStringLiteral("Titre (français) : valeur d'une autre sorte que celle attendue"));
}

// The property of that label, or -1.
template <class Properties> int rowOf(const Properties& properties, const QString& label)
{
    for (int i = 0; i < properties.count(); ++i)
        if (properties.at(i).label == label)
            return i;
    return -1;
}

// The light clock's reflection count: set as one edit, capped with the
// reader's messages, and undone to the same file byte for byte.
TEST(ScenarioProperties, TheReflectionCountIsSetCappedAndUndone)
{
    const ReadResult read = BuiltInScenarios::load(QStringLiteral("horloge-lumiere"), ScenarioDirectory);
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    const Scenario& s = *read.scenario;
    const QByteArray file = ScenarioWriter::toJson(s);
    const ScenarioProperties properties(s, Language::French);
    const int row = rowOf(properties, QStringLiteral("Réflexions permises"));
    ASSERT_GE(row, 0);
    EXPECT_EQ(properties.at(row).type, ObjectProperty::Type::Count);
    EXPECT_EQ(properties.at(row).value, 6);

    for (const int count : {0, 40, 20, 1000}) {
        SCOPED_TRACE(count);
        const std::optional<ScenarioEdit> edit = properties.edit(row, count);
        ASSERT_TRUE(edit.has_value());
        const EditResult done = edit->apply(s);
        ASSERT_TRUE(done.ok()) << done.error.toStdString();
        EXPECT_EQ(done.scenario->reflections, count);
        EXPECT_EQ(ScenarioProperties(*done.scenario, Language::French).at(row).value, count);
        // The default is left out of the file.
        EXPECT_EQ(ScenarioWriter::toJson(*done.scenario).contains("\"reflections\""), count != 20);
        const EditResult undone = edit->inverse().apply(*done.scenario);
        ASSERT_TRUE(undone.ok()) << undone.error.toStdString();
        EXPECT_EQ(ScenarioWriter::toJson(*undone.scenario), file);
    }

    QString error;
    const std::optional<ScenarioEdit> tooMany = properties.edit(row, 1001);
    ASSERT_TRUE(tooMany.has_value());
    EXPECT_EQ(tooMany->apply(s).error, QStringLiteral("reflections : 1001 dépasse les 1000 réflexions permises"));
    EXPECT_FALSE(properties.edit(row, 2.5, &error));
    EXPECT_EQ(error, QStringLiteral("Réflexions permises : valeur d'une autre sorte que celle attendue"));
}

// The pole and the barn: a train's look (train or barn) and a door's events,
// chosen among the named events or none (neither left, the clock is a clock
// again); each one edit, undone to the same file byte for byte.
TEST(ObjectProperties, ATrainsLookAndAClocksDoorAreChosenAndUndone)
{
    const ReadResult read = BuiltInScenarios::load(QStringLiteral("perche-grange"), ScenarioDirectory);
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    const Scenario& s = *read.scenario;
    const QByteArray file = ScenarioWriter::toJson(s);
    const QString opens = QStringLiteral("Porte : s'ouvre à");
    const QString closes = QStringLiteral("Porte : se ferme à");
    const QStringList events{QStringLiteral("aucun"), QStringLiteral("la porte arrière se ferme"),
                             QStringLiteral("la porte avant s'ouvre"), QStringLiteral("la perche entre"),
                             QStringLiteral("la perche sort")};
    const ObjectProperties rear(s, 2, Language::French);
    ASSERT_GE(rowOf(rear, opens), 0);
    EXPECT_EQ(rear.at(rowOf(rear, opens)).choices, events);
    EXPECT_EQ(rear.at(rowOf(rear, opens)).value, 0);
    EXPECT_EQ(rear.at(rowOf(rear, closes)).value, 1);
    const ObjectProperties barn(s, 1, Language::French);
    ASSERT_GE(rowOf(barn, QStringLiteral("Aspect")), 0);
    EXPECT_EQ(barn.at(rowOf(barn, QStringLiteral("Aspect"))).choices,
              (QStringList{QStringLiteral("train"), QStringLiteral("grange")}));
    EXPECT_EQ(barn.at(rowOf(barn, QStringLiteral("Aspect"))).value, 1);

    auto door = [](const Object& o) { return std::get<Clock>(o).door; };
    struct Case {
        int object;
        QString label;
        int choice;
        std::function<bool(const Object&)> holds;
    };
    const Case cases[] = {
        {1, QStringLiteral("Aspect"), 0, [](const Object& o) { return std::get<Train>(o).look == TrainLook::Train; }},
        {0, QStringLiteral("Aspect"), 1, [](const Object& o) { return std::get<Train>(o).look == TrainLook::Barn; }},
        {2, opens, 3,
         [&](const Object& o) { return door(o) == Door{QStringLiteral("entree"), QStringLiteral("fermeture")}; }},
        {2, closes, 4, [&](const Object& o) { return door(o) == Door{QString(), QStringLiteral("sortie")}; }},
        {2, closes, 0, [&](const Object& o) { return !door(o).has_value(); }},
        {3, opens, 0, [&](const Object& o) { return !door(o).has_value(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label.toStdString() + " of object " + std::to_string(c.object));
        const ObjectProperties properties(s, c.object, Language::French);
        const int row = rowOf(properties, c.label);
        ASSERT_GE(row, 0);
        const std::optional<Object> changed = properties.with(row, c.choice);
        ASSERT_TRUE(changed.has_value());
        EXPECT_TRUE(c.holds(*changed));
        const ScenarioEdit edit = ScenarioEdit::replace(s, c.object, *changed);
        const EditResult done = edit.apply(s);
        ASSERT_TRUE(done.ok()) << done.error.toStdString();
        EXPECT_EQ(ObjectProperties(*done.scenario, c.object, Language::French).at(row).value, c.choice);
        const EditResult undone = edit.inverse().apply(*done.scenario);
        ASSERT_TRUE(undone.ok()) << undone.error.toStdString();
        EXPECT_EQ(ScenarioWriter::toJson(*undone.scenario), file);
    }

    QString error;
    EXPECT_FALSE(rear.with(rowOf(rear, opens), 5, &error));
    EXPECT_EQ(error, QStringLiteral("Porte : s'ouvre à : choix hors de la liste"));
    // A clock with no door yet gets one from either choice.
    const Scenario twinsScenario = twins();
    const ObjectProperties earth(twinsScenario, 0, Language::French);
    ASSERT_GE(rowOf(earth, closes), 0);
    EXPECT_EQ(earth.at(rowOf(earth, closes)).value, 0);
    const std::optional<Object> door2 = earth.with(rowOf(earth, closes), 1);
    ASSERT_TRUE(door2.has_value());
    ASSERT_TRUE(door(*door2).has_value());
    EXPECT_TRUE(door(*door2)->opens.isEmpty());
    EXPECT_FALSE(door(*door2)->closes.isEmpty());
    EXPECT_TRUE(ScenarioEdit::replace(twinsScenario, 0, *door2).apply(twinsScenario).ok());
}

// What an activity's step is about cannot be removed from under it: the edit
// is refused, and the message says which step holds on to it.
TEST(ScenarioEdit, WhatAnActivityStepUsesIsNotRemovedFromUnderIt)
{
    const ReadResult read = BuiltInScenarios::load(QStringLiteral("jumeaux"), ScenarioDirectory);
    ASSERT_TRUE(read.ok());
    const Scenario& s = *read.scenario;
    ASSERT_TRUE(s.activity);
    const EditResult event = ScenarioEdit::remove(s, 3).apply(s);
    ASSERT_FALSE(event.ok());
    EXPECT_EQ(event.error.toStdString(), "l'étape 1 de l'activité : aucun événement ne s'appelle « demi-tour »");
    const EditResult frame = ScenarioEdit::removeFrame(s, 1).apply(s);
    ASSERT_FALSE(frame.ok());
    EXPECT_EQ(frame.error.toStdString(), "l'étape 4 de l'activité : aucun référentiel ne s'appelle « aller »");
    // A blinker no step uses goes as before.
    EXPECT_TRUE(ScenarioEdit::remove(s, 6).apply(s).ok());
}
