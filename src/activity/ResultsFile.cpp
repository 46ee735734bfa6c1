#include "activity/ResultsFile.h"

#include "activity/Shown.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace activity {

using nlohmann::json;

namespace {

const char* const Format = "kestravo-results";
constexpr int Version = 1;

struct Failure {
    Text message;
};

[[noreturn]] void fail(const std::string& fr, const std::string& en)
{
    throw Failure{{fr, en}};
}

[[noreturn]] void fail(const std::string& path, const std::string& fr, const std::string& en)
{
    throw Failure{{path + " : " + fr, path + ": " + en}};
}

const json& field(const json& o, const std::string& path, const char* key)
{
    auto found = o.find(key);
    if (found == o.end())
        fail(path.empty() ? key : path + "." + key, "champ manquant", "missing field");
    return *found;
}

std::string at(const std::string& path, const char* key)
{
    return path.empty() ? key : path + "." + key;
}

long long whole(const json& value, const std::string& path, long long low, long long high)
{
    if (!value.is_number_integer() && !value.is_number_unsigned())
        fail(path, "un nombre entier est attendu", "a whole number is expected");
    const long long v = value.is_number_unsigned() && value.get<unsigned long long>() > (1ull << 62)
        ? (1ll << 62)
        : value.get<long long>();
    if (v < low || v > high)
        fail(path, std::to_string(v) + " sort des limites, de " + std::to_string(low) + " à " + std::to_string(high),
             std::to_string(v) + " is out of bounds, " + std::to_string(low) + " to " + std::to_string(high));
    return v;
}

double real(const json& value, const std::string& path, double low, double high)
{
    if (!value.is_number())
        fail(path, "un nombre est attendu", "a number is expected");
    const double v = value.get<double>();
    if (!std::isfinite(v) || v < low || v > high)
        fail(path, shown(v) + " sort des limites, de " + shown(low) + " à " + shown(high),
             shown(v) + " is out of bounds, " + shown(low) + " to " + shown(high));
    return v;
}

std::string text(const json& value, const std::string& path, int most)
{
    if (!value.is_string())
        fail(path, "une chaîne est attendue", "a string is expected");
    const std::string t = value.get<std::string>();
    const int count = characters(t);
    if (t.find_first_not_of(" \t") == std::string::npos)
        fail(path, "le texte est vide", "the text is empty");
    if (count > most)
        fail(path, std::to_string(count) + " caractères, plus que les " + std::to_string(most) + " permis",
             std::to_string(count) + " characters, more than the " + std::to_string(most) + " allowed");
    for (unsigned char c : t)
        if (c < 0x20 || c == 0x7F)
            fail(path, "caractère de contrôle interdit", "control character not allowed");
    return t;
}

std::optional<Kind> kindFromName(const std::string& name)
{
    for (Kind k : {Kind::Number, Kind::Order, Kind::Choice, Kind::Spot, Kind::Line})
        if (name == kindName(k))
            return k;
    return std::nullopt;
}

json answerJson(const StepResult& r)
{
    switch (r.kind) {
    case Kind::Number: return r.answer.number;
    case Kind::Order: return r.answer.ranks;
    case Kind::Choice: return r.answer.choice;
    case Kind::Spot:
    case Kind::Line: return json{{"t", r.answer.point.t}, {"x", r.answer.point.x}};
    }
    return nullptr;
}

Answer answer(const json& value, Kind kind, const std::string& path)
{
    Answer a;
    const double most = limits::answerMagnitude;
    switch (kind) {
    case Kind::Number: a.number = real(value, path, -most, most); break;
    case Kind::Order:
        if (!value.is_array() || value.size() < 2 || value.size() > std::size_t(limits::orderEvents))
            fail(path, "une liste de 2 à 10 rangs est attendue", "a list of 2 to 10 ranks is expected");
        for (std::size_t i = 0; i < value.size(); ++i)
            a.ranks.push_back(int(whole(value[i], path + "[" + std::to_string(i) + "]", 0, limits::orderEvents - 1)));
        break;
    case Kind::Choice: a.choice = int(whole(value, path, 0, limits::choices - 1)); break;
    case Kind::Spot:
    case Kind::Line:
        if (!value.is_object() || value.size() != 2)
            fail(path, "un point {\"t\", \"x\"} est attendu", "a point {\"t\", \"x\"} is expected");
        a.point.t = real(field(value, path, "t"), at(path, "t"), -most, most);
        a.point.x = real(field(value, path, "x"), at(path, "x"), -most, most);
        break;
    }
    return a;
}

Results results(const json& document)
{
    if (!document.is_object())
        fail("ce n'est pas un fichier de réponses (pas un objet JSON)", "not a results file (no JSON object)");
    auto format = document.find("format");
    if (format == document.end() || !format->is_string() || format->get<std::string>() != Format)
        fail("ce n'est pas un fichier de réponses d'activité (« format » n'est pas « kestravo-results »)",
             "not an activity's results file (“format” is not “kestravo-results”)");
    const json& version = field(document, "", "version");
    if (!version.is_number_integer() || version.get<long long>() < 1)
        fail("version", "un numéro de version (entier, 1 ou plus) est attendu",
             "a version number (a whole number, 1 or more) is expected");
    if (version.get<long long>() > Version)
        fail("version",
             "ce fichier est de la version " + std::to_string(version.get<long long>())
                 + ", plus récente que la version 1 que ce programme sait lire",
             "this file is of version " + std::to_string(version.get<long long>())
                 + ", newer than version 1, which this program reads");
    for (auto it = document.begin(); it != document.end(); ++it) {
        static const char* const keys[] = {"format", "version", "student", "scenario", "activity", "steps", "answers"};
        if (std::none_of(std::begin(keys), std::end(keys), [&](const char* k) { return it.key() == k; }))
            fail("champ inconnu « " + it.key().substr(0, 64) + " »", "unknown field “" + it.key().substr(0, 64) + "”");
    }
    Results r;
    r.student = text(field(document, "", "student"), "student", limits::studentCharacters);
    r.scenario = text(field(document, "", "scenario"), "scenario", limits::scenarioCharacters);
    const json& title = field(document, "", "activity");
    if (!title.is_object() || title.size() != 2)
        fail("activity", "un titre {\"fr\", \"en\"} est attendu", "a title {\"fr\", \"en\"} is expected");
    r.activity.fr = text(field(title, "activity", "fr"), "activity.fr", limits::titleCharacters);
    r.activity.en = text(field(title, "activity", "en"), "activity.en", limits::titleCharacters);
    r.steps = int(whole(field(document, "", "steps"), "steps", 1, limits::steps));
    const json& answers = field(document, "", "answers");
    if (!answers.is_array())
        fail("answers", "un tableau est attendu", "an array is expected");
    if (answers.size() > std::size_t(r.steps))
        fail("answers", std::to_string(answers.size()) + " réponses pour " + std::to_string(r.steps) + " étapes",
             std::to_string(answers.size()) + " answers for " + std::to_string(r.steps) + " steps");
    for (std::size_t i = 0; i < answers.size(); ++i) {
        const std::string path = "answers[" + std::to_string(i) + "]";
        const json& a = answers[i];
        if (!a.is_object())
            fail(path, "un objet est attendu", "an object is expected");
        for (auto it = a.begin(); it != a.end(); ++it) {
            static const char* const keys[] = {"step", "kind", "answer", "confidence", "right", "mistake",
                                               "seconds", "tries"};
            if (std::none_of(std::begin(keys), std::end(keys), [&](const char* k) { return it.key() == k; }))
                fail(path, "champ inconnu « " + it.key().substr(0, 64) + " »",
                     "unknown field “" + it.key().substr(0, 64) + "”");
        }
        StepResult s;
        s.step = int(whole(field(a, path, "step"), at(path, "step"), 0, r.steps - 1));
        if (!r.answers.empty() && s.step <= r.answers.back().step)
            fail(at(path, "step"), "les étapes se suivent, chacune une fois",
                 "the steps come in order, each once");
        const json& kind = field(a, path, "kind");
        const auto k = kind.is_string() ? kindFromName(kind.get<std::string>()) : std::nullopt;
        if (!k)
            fail(at(path, "kind"), "une sorte de réponse (number, order, choice, place, simultaneity) est attendue",
                 "a kind of answer (number, order, choice, place, simultaneity) is expected");
        s.kind = *k;
        s.answer = answer(field(a, path, "answer"), s.kind, at(path, "answer"));
        s.confidence = int(whole(field(a, path, "confidence"), at(path, "confidence"), 1, 5));
        const json& right = field(a, path, "right");
        if (!right.is_boolean())
            fail(at(path, "right"), "un booléen est attendu", "a boolean is expected");
        s.right = right.get<bool>();
        if (a.contains("mistake")) {
            const json& m = a["mistake"];
            s.mistake = m.is_string() ? mistakeFromKey(m.get<std::string>()) : std::nullopt;
            if (!s.mistake)
                fail(at(path, "mistake"), "ce n'est pas une erreur connue", "not a known mistake");
            if (s.right)
                fail(path, "une bonne réponse n'est pas une erreur", "a right answer is no mistake");
        }
        s.seconds = real(field(a, path, "seconds"), at(path, "seconds"), 0, 1e6);
        s.tries = int(whole(field(a, path, "tries"), at(path, "tries"), 1, limits::tries));
        r.answers.push_back(s);
    }
    return r;
}

} // namespace

std::string ResultsFile::toJson(const Results& r)
{
    json answers = json::array();
    for (const StepResult& s : r.answers) {
        json a{{"step", s.step},           {"kind", kindName(s.kind)}, {"answer", answerJson(s)},
               {"confidence", s.confidence}, {"right", s.right},         {"seconds", s.seconds},
               {"tries", s.tries}};
        if (s.mistake)
            a["mistake"] = mistakeKey(*s.mistake);
        answers.push_back(a);
    }
    const json document{{"format", Format},
                        {"version", Version},
                        {"student", r.student},
                        {"scenario", r.scenario},
                        {"activity", {{"fr", r.activity.fr}, {"en", r.activity.en}}},
                        {"steps", r.steps},
                        {"answers", answers}};
    // Replaced, never thrown: a name typed with a broken sequence is saved all the same.
    return document.dump(1, '\t', false, json::error_handler_t::replace) + "\n";
}

ResultsRead ResultsFile::fromJson(const std::string& bytes)
{
    ResultsRead read;
    if (bytes.size() > std::size_t(limits::resultsBytes)) {
        read.error = {"le fichier fait " + std::to_string(bytes.size()) + " octets, plus que les "
                          + std::to_string(limits::resultsBytes) + " d'un fichier de réponses",
                      "the file is " + std::to_string(bytes.size()) + " bytes long, more than the "
                          + std::to_string(limits::resultsBytes) + " of a results file"};
        return read;
    }
    // Deep nesting would cost the parser's stack: a results file is shallow.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '[' || c == '{')
            ++depth;
        else if (c == ']' || c == '}')
            --depth;
        if (depth > 16) {
            read.error = {"ce n'est pas un fichier de réponses (plus de 16 niveaux imbriqués)",
                          "not a results file (more than 16 levels nested)"};
            return read;
        }
    }
    try {
        const json document = json::parse(bytes);
        read.results = results(document);
    } catch (const Failure& failure) {
        read.error = failure.message;
    } catch (const json::exception& e) {
        read.error = {std::string("JSON invalide : ") + e.what(), std::string("invalid JSON: ") + e.what()};
    }
    return read;
}

ResultsRead ResultsFile::read(const std::string& path)
{
    const std::string name = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    ResultsRead read;
    auto failed = [&](const std::string& fr, const std::string& en) {
        read.error = {name + " : " + fr, name + ": " + en};
        return read;
    };
    // Opened without waiting, and looked at before any read: a named pipe
    // with no writer would block the open for ever, a device never end.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const std::string cause = std::strerror(errno);
        return failed("impossible d'ouvrir le fichier (" + cause + ")", "cannot open the file (" + cause + ")");
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return failed("ce n'est pas un fichier ordinaire", "not a regular file");
    }
    std::string bytes;
    char buffer[65536];
    while (bytes.size() <= std::size_t(limits::resultsBytes)) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        bytes.append(buffer, std::size_t(n));
    }
    ::close(fd);
    if (bytes.size() > std::size_t(limits::resultsBytes)) {
        const std::string size = std::to_string(std::max<long long>(info.st_size, (long long)bytes.size()));
        const std::string cap = std::to_string(limits::resultsBytes);
        return failed("le fichier fait " + size + " octets, plus que les " + cap + " d'un fichier de réponses",
                      "the file is " + size + " bytes long, more than the " + cap + " of a results file");
    }
    ResultsRead parsed = fromJson(bytes);
    if (!parsed.ok())
        parsed.error = {name + " : " + parsed.error.fr, name + ": " + parsed.error.en};
    return parsed;
}

} // namespace activity
