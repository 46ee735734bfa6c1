#pragma once
// Reads a scenario file (JSON, see docs/SCENARIO_FORMAT.md). The file comes
// from outside: every field is checked, and whatever the bytes, the reader
// returns either a scenario within the caps of Limits.h or one message, in
// French first, that names the problem and where it is.

#include "laboratory/Formula.h"
#include "laboratory/Scenario.h"
#include "laboratory/Wording.h"

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <initializer_list>
#include <map>
#include <string>
#include <optional>
#include <utility>
#include <vector>

class QFile;

namespace laboratory {

// Quantities given other values, by name (the command line's --set).
using QuantityValues = std::vector<std::pair<QString, double>>;

struct ReadResult {
    std::optional<Scenario> scenario;
    QString error; // empty when the scenario was read

    bool ok() const { return scenario.has_value(); }
};

class ScenarioReader {
public:
    // Messages in `language`.
    static ReadResult fromJson(const QByteArray& json, Language language = Language::French);
    static ReadResult fromFile(const QString& path, Language language = Language::French);
    // `scenario` with its quantities given `values`, read again as from a
    // file, so that every formula follows; an unknown name or a value out of
    // its quantity's limits is refused with a message that names it.
    static ReadResult withValues(const Scenario& scenario, const QuantityValues& values,
                                 Language language = Language::French);

private:
    explicit ScenarioReader(Language language)
        : m_language(language)
    {
    }
    spacetime::Message say(const char* french) const { return Wording::message(m_language, french); }
    [[noreturn]] void fail(const std::string& path, const std::string& message) const;
    std::string typeName(const nlohmann::json& value) const;

    // Opens `path` for reading if it is a regular file (or one of the
    // program's resources); else the message that says why not.
    static std::string openRegularFile(QFile& file, const QString& path, Language language);

    Scenario scenario(const nlohmann::json& root);
    Quantity quantity(const nlohmann::json& o, const std::string& path);
    void readQuantities(const nlohmann::json& root, Scenario& s);
    activity::Activity readActivity(const nlohmann::json& value, const Scenario& s);
    // A formula's value, recorded for the field at `path` of the frame or
    // object being read; nothing when `value` is no formula (no string).
    std::optional<double> formula(const nlohmann::json& value, const std::string& path);
    Formula::Names formulaNames(bool commentary) const;
    void checkCommentary(const LocalText& text, const std::string& path);
    double legDuration(const nlohmann::json& to, const std::string& path, double beta, spacetime::Point at, Destination& d);
    Frame frame(const nlohmann::json& o, const std::string& path, bool reference);
    Object object(const nlohmann::json& o, const std::string& path, const std::vector<Object>& before);
    Clock clock(const nlohmann::json& o, const std::string& path);
    Train train(const nlohmann::json& o, const std::string& path);
    Traveller traveller(const nlohmann::json& o, const std::string& path);
    Flash flash(const nlohmann::json& o, const std::string& path);
    Blinker blinker(const nlohmann::json& o, const std::string& path, const std::vector<Object>& before);
    NamedEvent namedEvent(const nlohmann::json& o, const std::string& path);
    Mirror mirror(const nlohmann::json& o, const std::string& path, const std::vector<Object>& before);
    void checkDoors(const Scenario& s);
    void checkTotals(const Scenario& scenario);

    void onlyKeys(const nlohmann::json& o, const std::string& path, std::initializer_list<const char*> keys);
    const nlohmann::json& required(const nlohmann::json& o, const std::string& path, const char* key);
    const nlohmann::json& objectField(const nlohmann::json& o, const std::string& path, const char* key);
    const nlohmann::json& arrayField(const nlohmann::json& o, const std::string& path, const char* key);
    std::string stringField(const nlohmann::json& o, const std::string& path, const char* key);
    double number(const nlohmann::json& value, const std::string& path);
    double numberField(const nlohmann::json& o, const std::string& path, const char* key);
    double numberField(const nlohmann::json& o, const std::string& path, const char* key, double absent);
    double positiveField(const nlohmann::json& o, const std::string& path, const char* key);
    double betaField(const nlohmann::json& o, const std::string& path, const char* key);
    int countField(const nlohmann::json& o, const std::string& path, const char* key, int least, int most,
                   const spacetime::Message& tooMany);
    LocalText textField(const nlohmann::json& o, const std::string& path, const char* key, bool isName);
    std::optional<LocalText> optionalText(const nlohmann::json& o, const std::string& path, const char* key);
    std::string idField(const nlohmann::json& o, const std::string& path, bool needed);
    // The identifier o[key] holds, or the reader's message.
    std::string identifier(const nlohmann::json& o, const std::string& path, const char* key);
    int frameField(const nlohmann::json& o, const std::string& path, const char* key);
    // The object "on" names, listed before this one (in `before`).
    int carrierField(const nlohmann::json& o, const std::string& path, const std::vector<Object>& before);
    Direction directionField(const nlohmann::json& o, const std::string& path);
    int choice(const nlohmann::json& o, const std::string& path, const char* key, const std::vector<std::string>& values, int absent);

    Language m_language;
    std::map<std::string, int> m_frames;  // frame id to index
    std::map<std::string, int> m_objects; // object id to index
    const Scenario* m_reading = nullptr; // the scenario as read so far
    std::map<std::string, double> m_quantities;  // quantity name to value
    std::vector<std::string> m_quantityNames;         // in the file's order
    bool m_formulasAllowed = false;       // not in the quantities themselves
    std::string m_owner;                     // path of the frame or object being read
    Formulas m_formulas;                  // its formulas so far
};

} // namespace laboratory
