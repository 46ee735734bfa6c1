// Reading a scenario's activity: what a teacher writes is read and written
// back unchanged; every fault is refused with the place and the reason,
// unknown references named.
#include "activity/ActivityReader.h"
#include "activity/ActivityWriter.h"

#include <functional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace activity;
using nlohmann::json;

namespace {

References refs()
{
    References r;
    r.frames = {"quai", "train"};
    r.events = {"eclairA", "eclairB", "depart"};
    r.clocks = {"passager", "chef", "wagon"};
    r.trains = {"wagon"};
    return r;
}

json question() { return json{{"fr", "Quand ?"}, {"en", "When?"}}; }

json steps(json list)
{
    return json{{"title", {{"fr", "Le train"}, {"en", "The train"}}}, {"steps", list}};
}

json numberStep()
{
    return json{{"kind", "number"},       {"moment", {{"event", "eclairA"}}}, {"question", question()},
                {"quantity", "t"},        {"event", "eclairA"},               {"frame", "train"},
                {"observer", "passager"}, {"tolerance", 0.05}};
}

} // namespace

TEST(ActivityReader, EveryKindReadsAndWritesBackUnchanged)
{
    const json a = steps(json::array({
        numberStep(),
        {{"kind", "number"}, {"moment", {{"frame", "quai"}, {"t", 2.5}}}, {"question", question()},
         {"quantity", "reading"}, {"clock", "passager"}, {"event", "depart"}, {"tolerance", 0.1},
         {"explanation", {{"fr", "Parce que…\nvoilà"}, {"en", "Because…\nthere"}}}, {"show", {"light", "table"}},
         {"retries", false}},
        {{"kind", "number"}, {"moment", {{"event", "eclairB"}}}, {"question", question()}, {"quantity", "between"},
         {"from", "eclairA"}, {"to", "eclairB"}, {"frame", "quai"}, {"tolerance", 0.01}},
        {{"kind", "number"}, {"moment", {{"event", "eclairB"}}}, {"question", question()}, {"quantity", "length"},
         {"train", "wagon"}, {"frame", "quai"}, {"tolerance", 0.01}},
        {{"kind", "number"}, {"moment", {{"event", "eclairB"}}}, {"question", question()},
         {"quantity", "reception"}, {"event", "eclairB"}, {"observer", "chef"}, {"tolerance", 0.01}},
        {{"kind", "order"}, {"moment", {{"event", "eclairB"}}}, {"question", question()},
         {"events", {"eclairA", "eclairB"}}, {"frame", "train"}, {"observer", "chef"}, {"tolerance", 0.001}},
        {{"kind", "choice"}, {"moment", {{"event", "eclairB"}}}, {"question", question()},
         {"choices",
          {{{"text", {{"fr", "A"}, {"en", "A"}}}, {"right", true}},
           {{"text", {{"fr", "B"}, {"en", "B"}}}, {"mistake", "orderOfReceptions"}},
           {{"text", {{"fr", "ensemble"}, {"en", "together"}}}}}}},
        {{"kind", "place"}, {"moment", {{"event", "eclairB"}}}, {"question", question()}, {"event", "eclairA"},
         {"frame", "quai"}, {"tolerance", 0.2}},
        {{"kind", "simultaneity"}, {"moment", {{"event", "eclairB"}}}, {"question", question()},
         {"event", "eclairA"}, {"of", "train"}, {"frame", "quai"}, {"tolerance", 0.2}},
    }));
    const ActivityRead read = ActivityReader::read(a, refs());
    ASSERT_TRUE(read.ok()) << read.error.fr;
    const Activity& activity = read.activity;
    ASSERT_EQ(activity.steps.size(), 9u);
    EXPECT_EQ(activity.steps[0].kind, Kind::Number);
    EXPECT_EQ(activity.steps[0].quantity, Quantity::Time);
    EXPECT_EQ(activity.steps[0].observer, "passager");
    EXPECT_EQ(activity.steps[1].moment, (Moment{"", "quai", 2.5}));
    EXPECT_FALSE(activity.steps[1].retries);
    EXPECT_TRUE(activity.steps[0].retries);
    EXPECT_EQ(activity.steps[1].show, (std::vector<Show>{Show::Light, Show::Table}));
    EXPECT_EQ(activity.steps[1].explanation.en, "Because…\nthere");
    EXPECT_EQ(activity.steps[2].event, "eclairA");
    EXPECT_EQ(activity.steps[2].second, "eclairB");
    EXPECT_EQ(activity.steps[3].clock, "wagon");
    EXPECT_EQ(activity.steps[4].observer, "chef");
    EXPECT_EQ(activity.steps[5].events, (std::vector<std::string>{"eclairA", "eclairB"}));
    EXPECT_EQ(activity.steps[6].choices[1].mistake, "orderOfReceptions");
    EXPECT_TRUE(activity.steps[6].choices[0].right);
    EXPECT_EQ(activity.steps[7].kind, Kind::Spot);
    EXPECT_EQ(activity.steps[8].of, "train");

    const ActivityRead again = ActivityReader::read(ActivityWriter::toJson(activity), refs());
    ASSERT_TRUE(again.ok()) << again.error.fr;
    EXPECT_EQ(again.activity, activity);
    EXPECT_EQ(ActivityWriter::toJson(again.activity), ActivityWriter::toJson(activity));
}

TEST(ActivityReader, RetriesLockedForTheWholeActivityUnlessAStepSaysOtherwise)
{
    json a = steps(json::array({numberStep(), numberStep()}));
    a["retries"] = false;
    a["steps"][1]["retries"] = true;
    const ActivityRead read = ActivityReader::read(a, refs());
    ASSERT_TRUE(read.ok()) << read.error.fr;
    EXPECT_FALSE(read.activity.steps[0].retries);
    EXPECT_TRUE(read.activity.steps[1].retries);
}

TEST(ActivityReader, FaultsAreRefusedWithTheirPlaceAndReasonInBothLanguages)
{
    struct Case {
        const char* what;
        std::function<void(json&)> spoil;
        std::string fr;
        std::string en;
    };
    const std::string tooLong(1001, 'a');
    const std::vector<Case> cases = {
        {"unknown event", [](json& a) { a["steps"][0]["event"] = "foudre"; },
         "activity.steps[0].event : aucun événement ne s'appelle « foudre »",
         "activity.steps[0].event: no event is called “foudre”"},
        {"unknown frame", [](json& a) { a["steps"][0]["frame"] = "fusee"; },
         "activity.steps[0].frame : aucun référentiel ne s'appelle « fusee »", ""},
        {"unknown observer", [](json& a) { a["steps"][0]["observer"] = "Zoé"; },
         "activity.steps[0].observer : aucune horloge, aucun train, aucun voyageur ne s'appelle « Zoé »", ""},
        {"unknown moment", [](json& a) { a["steps"][0]["moment"] = json{{"event", "x"}}; },
         "activity.steps[0].moment.event : aucun événement ne s'appelle « x »", ""},
        {"length of a clock", [](json& a) {
             a["steps"][0] = json{{"kind", "number"}, {"moment", {{"event", "eclairA"}}}, {"question", question()},
                                  {"quantity", "length"}, {"train", "passager"}, {"frame", "quai"},
                                  {"tolerance", 1}};
         },
         "activity.steps[0].train : aucun train ne s'appelle « passager »", ""},
        {"misspelt field", [](json& a) { a["steps"][0]["tolerence"] = 1; },
         "activity.steps[0] : champ inconnu « tolerence »", "activity.steps[0]: unknown field “tolerence”"},
        {"field of another kind", [](json& a) { a["steps"][0]["choices"] = json::array(); },
         "activity.steps[0] : champ inconnu « choices »", ""},
        {"missing tolerance", [](json& a) { a["steps"][0].erase("tolerance"); },
         "activity.steps[0].tolerance : champ manquant", "activity.steps[0].tolerance: missing field"},
        {"zero tolerance", [](json& a) { a["steps"][0]["tolerance"] = 0; },
         "activity.steps[0].tolerance : 0 n'est pas strictement positif : une tolérance est plus grande que 0", ""},
        {"huge tolerance", [](json& a) { a["steps"][0]["tolerance"] = 1e7; },
         "activity.steps[0].tolerance : 10000000 dépasse 1000000 en valeur absolue", ""},
        {"tolerance as a string", [](json& a) { a["steps"][0]["tolerance"] = "5%"; },
         "activity.steps[0].tolerance : un nombre est attendu, pas une chaîne",
         "activity.steps[0].tolerance: a number is expected, not a string"},
        {"unknown kind", [](json& a) { a["steps"][0]["kind"] = "essay"; },
         "activity.steps[0].kind : « essay » n'est pas une valeur permise (number, order, choice, place, "
         "simultaneity)",
         ""},
        {"unknown quantity", [](json& a) { a["steps"][0]["quantity"] = "speed"; },
         "activity.steps[0].quantity : « speed » n'est pas une valeur permise (reading, t, x, between, length, "
         "reception)",
         ""},
        {"blank question", [](json& a) { a["steps"][0]["question"]["en"] = "  "; },
         "activity.steps[0].question.en : le texte est vide", ""},
        {"question too long", [&](json& a) { a["steps"][0]["question"]["fr"] = tooLong; },
         "activity.steps[0].question.fr : 1001 caractères, plus que les 1000 permis", ""},
        {"control character in the title", [](json& a) { a["title"]["fr"] = "a\tb"; },
         "activity.title.fr : caractère de contrôle U+0009 interdit", ""},
        {"no step", [](json& a) { a["steps"] = json::array(); },
         "activity.steps : une activité a au moins une étape", ""},
        {"too many steps", [](json& a) { a["steps"] = json::array(); for (int i = 0; i < 51; ++i) a["steps"].push_back(numberStep()); },
         "activity.steps : 51 étapes, plus que les 50 permises", ""},
        {"unknown show", [](json& a) { a["steps"][0]["show"] = {"light", "fireworks"}; },
         "activity.steps[0].show[1] : « fireworks » n'est pas une valeur permise (light, simultaneity, table, "
         "readings)",
         ""},
        {"order of one event", [](json& a) {
             a["steps"][0] = json{{"kind", "order"}, {"moment", {{"event", "eclairA"}}}, {"question", question()},
                                  {"events", {"eclairA"}}, {"frame", "quai"}};
         },
         "activity.steps[0].events : un ordre se demande entre au moins deux événements", ""},
        {"order with an event twice", [](json& a) {
             a["steps"][0] = json{{"kind", "order"}, {"moment", {{"event", "eclairA"}}}, {"question", question()},
                                  {"events", {"eclairA", "eclairB", "eclairA"}}, {"frame", "quai"}};
         },
         "activity.steps[0].events[2] : l'événement « eclairA » est déjà dans la liste", ""},
        {"choice without a right answer", [](json& a) {
             a["steps"][0] = json{{"kind", "choice"}, {"moment", {{"event", "eclairA"}}}, {"question", question()},
                                  {"choices", {{{"text", question()}}, {{"text", question()}}}}};
         },
         "activity.steps[0].choices : aucune réponse n'est marquée juste (« right »: true)", ""},
        {"choice with an unknown mistake", [](json& a) {
             a["steps"][0] = json{{"kind", "choice"}, {"moment", {{"event", "eclairA"}}}, {"question", question()},
                                  {"choices", {{{"text", question()}, {"right", true}},
                                               {{"text", question()}, {"mistake", "laziness"}}}}};
         },
         "activity.steps[0].choices[1].mistake : « laziness » n'est pas une erreur connue (reception, "
         "orderOfReceptions, coordinateForProper, properForCoordinate, otherFrame, restLength, galilean, "
         "diagramAxes)",
         ""},
        {"not an object", [](json& a) { a = json::array(); }, "activity : un objet est attendu, pas un tableau", ""},
    };
    for (const Case& c : cases) {
        json a = steps(json::array({numberStep()}));
        c.spoil(a);
        const ActivityRead read = ActivityReader::read(a, refs());
        ASSERT_FALSE(read.ok()) << c.what;
        EXPECT_EQ(read.error.fr, c.fr) << c.what;
        if (!c.en.empty()) {
            EXPECT_EQ(read.error.en, c.en) << c.what;
        }
    }
}
