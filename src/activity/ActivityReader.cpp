#include "activity/ActivityReader.h"

#include "activity/Mistake.h"
#include "activity/Shown.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace activity {

using nlohmann::json;

namespace {

struct Failure {
    Text message;
};

std::string sub(const std::string& path, const char* key)
{
    return path.empty() ? std::string(key) : path + "." + key;
}

std::string item(const std::string& path, std::size_t index)
{
    return path + "[" + std::to_string(index) + "]";
}

// A piece of the file quoted in a message, cut so that a huge one stays short.
std::string quoted(const std::string& text)
{
    std::string cut;
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) != 0x80 && ++count > 64)
            break;
        cut += text[i];
    }
    return cut;
}

[[noreturn]] void fail(const std::string& path, const std::string& fr, const std::string& en)
{
    throw Failure{{path + " : " + fr, path + ": " + en}};
}

Text typeName(const json& value)
{
    switch (value.type()) {
    case json::value_t::null: return {"null", "null"};
    case json::value_t::boolean: return {"un booléen", "a boolean"};
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float: return {"un nombre", "a number"};
    case json::value_t::string: return {"une chaîne", "a string"};
    case json::value_t::array: return {"un tableau", "an array"};
    case json::value_t::object: return {"un objet", "an object"};
    default: break;
    }
    return {"rien", "nothing"};
}

void onlyKeys(const json& o, const std::string& path, std::initializer_list<const char*> keys)
{
    for (auto it = o.begin(); it != o.end(); ++it) {
        const bool known = std::any_of(keys.begin(), keys.end(), [&](const char* key) { return it.key() == key; });
        if (!known)
            fail(path, "champ inconnu « " + quoted(it.key()) + " »", "unknown field “" + quoted(it.key()) + "”");
    }
}

const json& field(const json& o, const std::string& path, const char* key)
{
    auto found = o.find(key);
    if (found == o.end())
        fail(sub(path, key), "champ manquant", "missing field");
    return *found;
}

const json& object(const json& value, const std::string& path)
{
    if (!value.is_object()) {
        const Text type = typeName(value);
        fail(path, "un objet est attendu, pas " + type.fr, "an object is expected, not " + type.en);
    }
    return value;
}

const json& array(const json& value, const std::string& path)
{
    if (!value.is_array()) {
        const Text type = typeName(value);
        fail(path, "un tableau est attendu, pas " + type.fr, "an array is expected, not " + type.en);
    }
    return value;
}

std::string string(const json& value, const std::string& path)
{
    if (!value.is_string()) {
        const Text type = typeName(value);
        fail(path, "une chaîne est attendue, pas " + type.fr, "a string is expected, not " + type.en);
    }
    return value.get<std::string>();
}

bool boolean(const json& value, const std::string& path)
{
    if (!value.is_boolean()) {
        const Text type = typeName(value);
        fail(path, "un booléen est attendu, pas " + type.fr, "a boolean is expected, not " + type.en);
    }
    return value.get<bool>();
}

double number(const json& value, const std::string& path)
{
    if (!value.is_number()) {
        const Text type = typeName(value);
        fail(path, "un nombre est attendu, pas " + type.fr, "a number is expected, not " + type.en);
    }
    const double v = value.get<double>();
    if (!std::isfinite(v) || std::abs(v) > limits::magnitude)
        fail(path, shown(v) + " dépasse " + shown(limits::magnitude) + " en valeur absolue",
             shown(v) + " is more than " + shown(limits::magnitude) + " in absolute value");
    return v;
}

double tolerance(const json& value, const std::string& path)
{
    const double v = number(value, path);
    if (!(v > 0))
        fail(path, shown(v) + " n'est pas strictement positif : une tolérance est plus grande que 0",
             shown(v) + " is not strictly positive: a tolerance is more than 0");
    return v;
}

std::string textIn(const json& value, const std::string& path, int most, bool lineBreaks)
{
    const std::string text = string(value, path);
    const int count = characters(text);
    if (text.find_first_not_of(" \t\r\n") == std::string::npos)
        fail(path, "le texte est vide", "the text is empty");
    if (count > most)
        fail(path, std::to_string(count) + " caractères, plus que les " + std::to_string(most) + " permis",
             std::to_string(count) + " characters, more than the " + std::to_string(most) + " allowed");
    for (unsigned char c : text)
        if ((c < 0x20 && !(lineBreaks && c == '\n')) || c == 0x7F) {
            char code[8];
            std::snprintf(code, sizeof code, "U+%04X", c);
            fail(path, std::string("caractère de contrôle ") + code + " interdit",
                 std::string("control character ") + code + " not allowed");
        }
    return text;
}

Text text(const json& value, const std::string& path, int most, bool lineBreaks = false)
{
    object(value, path);
    onlyKeys(value, path, {"fr", "en"});
    Text t;
    t.fr = textIn(field(value, path, "fr"), sub(path, "fr"), most, lineBreaks);
    t.en = textIn(field(value, path, "en"), sub(path, "en"), most, lineBreaks);
    return t;
}

bool has(const std::vector<std::string>& ids, const std::string& id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

class Reader {
public:
    explicit Reader(const References& references) : m_references(references) {}

    Activity activity(const json& value, const std::string& path)
    {
        object(value, path);
        onlyKeys(value, path, {"title", "retries", "steps"});
        Activity a;
        a.title = text(field(value, path, "title"), sub(path, "title"), limits::titleCharacters);
        bool retries = true;
        if (value.contains("retries"))
            retries = boolean(value["retries"], sub(path, "retries"));
        const std::string stepsPath = sub(path, "steps");
        const json& steps = array(field(value, path, "steps"), stepsPath);
        if (steps.empty())
            fail(stepsPath, "une activité a au moins une étape", "an activity has at least one step");
        if (steps.size() > std::size_t(limits::steps))
            fail(stepsPath,
                 std::to_string(steps.size()) + " étapes, plus que les " + std::to_string(limits::steps) + " permises",
                 std::to_string(steps.size()) + " steps, more than the " + std::to_string(limits::steps) + " allowed");
        for (std::size_t i = 0; i < steps.size(); ++i)
            a.steps.push_back(step(steps[i], item(stepsPath, i), retries));
        return a;
    }

private:
    std::string frame(const json& o, const std::string& path, const char* key)
    {
        const std::string id = string(field(o, path, key), sub(path, key));
        if (!has(m_references.frames, id))
            fail(sub(path, key), "aucun référentiel ne s'appelle « " + quoted(id) + " »",
                 "no frame is called “" + quoted(id) + "”");
        return id;
    }

    std::string event(const json& value, const std::string& path)
    {
        const std::string id = string(value, path);
        if (!has(m_references.events, id))
            fail(path, "aucun événement ne s'appelle « " + quoted(id) + " »", "no event is called “" + quoted(id) + "”");
        return id;
    }

    std::string event(const json& o, const std::string& path, const char* key)
    {
        return event(field(o, path, key), sub(path, key));
    }

    std::string clock(const json& o, const std::string& path, const char* key)
    {
        const std::string id = string(field(o, path, key), sub(path, key));
        if (!has(m_references.clocks, id))
            fail(sub(path, key), "aucune horloge, aucun train, aucun voyageur ne s'appelle « " + quoted(id) + " »",
                 "no clock, train or traveller is called “" + quoted(id) + "”");
        return id;
    }

    std::string train(const json& o, const std::string& path, const char* key)
    {
        const std::string id = string(field(o, path, key), sub(path, key));
        if (!has(m_references.trains, id))
            fail(sub(path, key), "aucun train ne s'appelle « " + quoted(id) + " »",
                 "no train is called “" + quoted(id) + "”");
        return id;
    }

    Moment moment(const json& value, const std::string& path)
    {
        object(value, path);
        Moment m;
        if (value.contains("event")) {
            onlyKeys(value, path, {"event"});
            m.event = event(value, path, "event");
        } else {
            onlyKeys(value, path, {"frame", "t"});
            m.frame = frame(value, path, "frame");
            m.t = number(field(value, path, "t"), sub(path, "t"));
        }
        return m;
    }

    static Kind kind(const json& value, const std::string& path)
    {
        const std::string name = string(value, path);
        for (Kind k : {Kind::Number, Kind::Order, Kind::Choice, Kind::Spot, Kind::Line})
            if (name == kindName(k))
                return k;
        fail(path, "« " + quoted(name) + " » n'est pas une valeur permise (number, order, choice, place, simultaneity)",
             "“" + quoted(name) + "” is not an allowed value (number, order, choice, place, simultaneity)");
    }

    static Quantity quantity(const json& value, const std::string& path)
    {
        const std::string name = string(value, path);
        for (Quantity q : {Quantity::Reading, Quantity::Time, Quantity::Place, Quantity::Between, Quantity::Length,
                           Quantity::Reception})
            if (name == quantityName(q))
                return q;
        fail(path, "« " + quoted(name) + " » n'est pas une valeur permise (reading, t, x, between, length, reception)",
             "“" + quoted(name) + "” is not an allowed value (reading, t, x, between, length, reception)");
    }

    static std::vector<Show> shows(const json& value, const std::string& path)
    {
        array(value, path);
        std::vector<Show> list;
        for (std::size_t i = 0; i < value.size(); ++i) {
            const std::string name = string(value[i], item(path, i));
            bool found = false;
            for (Show s : {Show::Light, Show::Simultaneity, Show::Table, Show::Readings})
                if (name == showName(s)) {
                    if (std::find(list.begin(), list.end(), s) == list.end())
                        list.push_back(s);
                    found = true;
                }
            if (!found)
                fail(item(path, i),
                     "« " + quoted(name) + " » n'est pas une valeur permise (light, simultaneity, table, readings)",
                     "“" + quoted(name) + "” is not an allowed value (light, simultaneity, table, readings)");
        }
        return list;
    }

    Step step(const json& value, const std::string& path, bool retries)
    {
        object(value, path);
        Step s;
        s.retries = retries;
        s.kind = kind(field(value, path, "kind"), sub(path, "kind"));
        switch (s.kind) {
        case Kind::Number: numberStep(value, path, s); break;
        case Kind::Order: order(value, path, s); break;
        case Kind::Choice: choice(value, path, s); break;
        case Kind::Spot:
            onlyKeys(value, path, {"kind", "moment", "question", "explanation", "show", "retries", "event", "frame",
                                   "tolerance"});
            s.event = event(value, path, "event");
            s.frame = frame(value, path, "frame");
            s.tolerance = tolerance(field(value, path, "tolerance"), sub(path, "tolerance"));
            break;
        case Kind::Line:
            onlyKeys(value, path, {"kind", "moment", "question", "explanation", "show", "retries", "event", "of",
                                   "frame", "tolerance"});
            s.event = event(value, path, "event");
            s.of = frame(value, path, "of");
            s.frame = frame(value, path, "frame");
            s.tolerance = tolerance(field(value, path, "tolerance"), sub(path, "tolerance"));
            break;
        }
        s.moment = moment(field(value, path, "moment"), sub(path, "moment"));
        s.question = text(field(value, path, "question"), sub(path, "question"), limits::questionCharacters, true);
        if (value.contains("explanation"))
            s.explanation = text(value["explanation"], sub(path, "explanation"), limits::explanationCharacters, true);
        if (value.contains("show"))
            s.show = shows(value["show"], sub(path, "show"));
        if (value.contains("retries"))
            s.retries = boolean(value["retries"], sub(path, "retries"));
        return s;
    }

    void observer(const json& value, const std::string& path, Step& s)
    {
        if (value.contains("observer"))
            s.observer = clock(value, path, "observer");
    }

    void numberStep(const json& value, const std::string& path, Step& s)
    {
        s.quantity = quantity(field(value, path, "quantity"), sub(path, "quantity"));
        switch (s.quantity) {
        case Quantity::Reading:
            onlyKeys(value, path, {"kind", "moment", "question", "explanation", "show", "retries", "quantity",
                                   "clock", "event", "observer", "tolerance"});
            s.clock = clock(value, path, "clock");
            s.event = event(value, path, "event");
            break;
        case Quantity::Time:
        case Quantity::Place:
            onlyKeys(value, path, {"kind", "moment", "question", "explanation", "show", "retries", "quantity",
                                   "event", "frame", "observer", "tolerance"});
            s.event = event(value, path, "event");
            s.frame = frame(value, path, "frame");
            break;
        case Quantity::Between:
            onlyKeys(value, path, {"kind", "moment", "question", "explanation", "show", "retries", "quantity",
                                   "from", "to", "frame", "observer", "tolerance"});
            s.event = event(value, path, "from");
            s.second = event(value, path, "to");
            s.frame = frame(value, path, "frame");
            break;
        case Quantity::Length:
            onlyKeys(value, path, {"kind", "moment", "question", "explanation", "show", "retries", "quantity",
                                   "train", "frame", "tolerance"});
            s.clock = train(value, path, "train");
            s.frame = frame(value, path, "frame");
            break;
        case Quantity::Reception:
            onlyKeys(value, path, {"kind", "moment", "question", "explanation", "show", "retries", "quantity",
                                   "event", "observer", "tolerance"});
            s.event = event(value, path, "event");
            s.observer = clock(value, path, "observer");
            break;
        }
        if (s.quantity != Quantity::Reception)
            observer(value, path, s);
        s.tolerance = tolerance(field(value, path, "tolerance"), sub(path, "tolerance"));
    }

    void order(const json& value, const std::string& path, Step& s)
    {
        onlyKeys(value, path, {"kind", "moment", "question", "explanation", "show", "retries", "events", "frame",
                               "observer", "tolerance"});
        const std::string eventsPath = sub(path, "events");
        const json& events = array(field(value, path, "events"), eventsPath);
        if (events.size() < 2)
            fail(eventsPath, "un ordre se demande entre au moins deux événements",
                 "an order is asked between two events at least");
        if (events.size() > std::size_t(limits::orderEvents))
            fail(eventsPath,
                 std::to_string(events.size()) + " événements, plus que les " + std::to_string(limits::orderEvents)
                     + " permis",
                 std::to_string(events.size()) + " events, more than the " + std::to_string(limits::orderEvents)
                     + " allowed");
        for (std::size_t i = 0; i < events.size(); ++i) {
            const std::string id = event(events[i], item(eventsPath, i));
            if (has(s.events, id))
                fail(item(eventsPath, i), "l'événement « " + quoted(id) + " » est déjà dans la liste",
                     "the event “" + quoted(id) + "” is already in the list");
            s.events.push_back(id);
        }
        s.frame = frame(value, path, "frame");
        observer(value, path, s);
        // Two events closer than this in the frame are simultaneous; by
        // default, only the rounding of the computation is forgiven.
        s.tolerance = value.contains("tolerance") ? tolerance(value["tolerance"], sub(path, "tolerance")) : 0;
    }

    void choice(const json& value, const std::string& path, Step& s)
    {
        onlyKeys(value, path, {"kind", "moment", "question", "explanation", "show", "retries", "choices"});
        const std::string choicesPath = sub(path, "choices");
        const json& choices = array(field(value, path, "choices"), choicesPath);
        if (choices.size() < 2)
            fail(choicesPath, "il faut au moins deux réponses au choix", "there must be two choices at least");
        if (choices.size() > std::size_t(limits::choices))
            fail(choicesPath,
                 std::to_string(choices.size()) + " réponses, plus que les " + std::to_string(limits::choices)
                     + " permises",
                 std::to_string(choices.size()) + " choices, more than the " + std::to_string(limits::choices)
                     + " allowed");
        for (std::size_t i = 0; i < choices.size(); ++i) {
            const std::string at = item(choicesPath, i);
            const json& c = object(choices[i], at);
            onlyKeys(c, at, {"text", "right", "mistake"});
            Choice choice;
            choice.text = text(field(c, at, "text"), sub(at, "text"), limits::choiceCharacters);
            if (c.contains("right"))
                choice.right = boolean(c["right"], sub(at, "right"));
            if (c.contains("mistake")) {
                const std::string key = string(c["mistake"], sub(at, "mistake"));
                if (!mistakeFromKey(key)) {
                    std::string keys;
                    int count = 0;
                    const Mistake* all = allMistakes(&count);
                    for (int k = 0; k < count; ++k)
                        keys += (k ? ", " : "") + std::string(mistakeKey(all[k]));
                    fail(sub(at, "mistake"), "« " + quoted(key) + " » n'est pas une erreur connue (" + keys + ")",
                         "“" + quoted(key) + "” is not a known mistake (" + keys + ")");
                }
                if (choice.right)
                    fail(at, "une bonne réponse n'est pas une erreur : « right » exclut « mistake »",
                         "a right answer is no mistake: “right” excludes “mistake”");
                choice.mistake = key;
            }
            s.choices.push_back(choice);
        }
        if (std::none_of(s.choices.begin(), s.choices.end(), [](const Choice& c) { return c.right; }))
            fail(choicesPath, "aucune réponse n'est marquée juste (« right »: true)",
                 "no choice is marked right (“right”: true)");
    }

    const References& m_references;
};

} // namespace

ActivityRead ActivityReader::read(const json& field, const References& references, const std::string& path)
{
    ActivityRead result;
    try {
        result.activity = Reader(references).activity(field, path);
    } catch (const Failure& failure) {
        result.error = failure.message;
    } catch (const json::exception& e) {
        // Any access the checks above missed: a message, never a crash.
        result.error = {path + " : " + e.what(), path + ": " + e.what()};
    }
    return result;
}

} // namespace activity
