#pragma once
// Reads a scenario file (JSON, see docs/SCENARIO_FORMAT.md). The file comes
// from outside: every field is checked, and whatever the bytes, the reader
// returns either a scenario within the caps of Limits.h or one message, in
// French first, that names the problem and where it is.

#include "laboratory/Formula.h"
#include "laboratory/Scenario.h"

#include <nlohmann/json_fwd.hpp>

#include <QCoreApplication>
#include <QHash>
#include <QString>

#include <initializer_list>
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
    Q_DECLARE_TR_FUNCTIONS(laboratory::ScenarioReader)

public:
    static ReadResult fromJson(const QByteArray& json);
    static ReadResult fromFile(const QString& path);
    // `scenario` with its quantities given `values`, read again as from a
    // file, so that every formula follows; an unknown name or a value out of
    // its quantity's limits is refused with a message that names it.
    static ReadResult withValues(const Scenario& scenario, const QuantityValues& values);

private:
    ScenarioReader() = default;

    // Opens `path` for reading if it is a regular file (or one of the
    // program's resources); else the message that says why not.
    static QString openRegularFile(QFile& file, const QString& path);

    Scenario scenario(const nlohmann::json& root);
    Quantity quantity(const nlohmann::json& o, const QString& path);
    void readQuantities(const nlohmann::json& root, Scenario& s);
    activity::Activity readActivity(const nlohmann::json& value, const Scenario& s);
    // A formula's value, recorded for the field at `path` of the frame or
    // object being read; nothing when `value` is no formula (no string).
    std::optional<double> formula(const nlohmann::json& value, const QString& path);
    Formula::Names formulaNames(bool commentary) const;
    void checkCommentary(const LocalText& text, const QString& path);
    double legDuration(const nlohmann::json& to, const QString& path, double beta, spacetime::Point at, Destination& d);
    Frame frame(const nlohmann::json& o, const QString& path, bool reference);
    Object object(const nlohmann::json& o, const QString& path, const std::vector<Object>& before);
    Clock clock(const nlohmann::json& o, const QString& path);
    Train train(const nlohmann::json& o, const QString& path);
    Traveller traveller(const nlohmann::json& o, const QString& path);
    Flash flash(const nlohmann::json& o, const QString& path);
    Blinker blinker(const nlohmann::json& o, const QString& path, const std::vector<Object>& before);
    NamedEvent namedEvent(const nlohmann::json& o, const QString& path);
    Mirror mirror(const nlohmann::json& o, const QString& path, const std::vector<Object>& before);
    void checkDoors(const Scenario& s);
    void checkTotals(const Scenario& scenario);

    void onlyKeys(const nlohmann::json& o, const QString& path, std::initializer_list<const char*> keys);
    const nlohmann::json& required(const nlohmann::json& o, const QString& path, const char* key);
    const nlohmann::json& objectField(const nlohmann::json& o, const QString& path, const char* key);
    const nlohmann::json& arrayField(const nlohmann::json& o, const QString& path, const char* key);
    QString stringField(const nlohmann::json& o, const QString& path, const char* key);
    double number(const nlohmann::json& value, const QString& path);
    double numberField(const nlohmann::json& o, const QString& path, const char* key);
    double numberField(const nlohmann::json& o, const QString& path, const char* key, double absent);
    double positiveField(const nlohmann::json& o, const QString& path, const char* key);
    double betaField(const nlohmann::json& o, const QString& path, const char* key);
    int countField(const nlohmann::json& o, const QString& path, const char* key, int least, int most,
                   const QString& tooMany);
    LocalText textField(const nlohmann::json& o, const QString& path, const char* key, bool isName);
    std::optional<LocalText> optionalText(const nlohmann::json& o, const QString& path, const char* key);
    QString idField(const nlohmann::json& o, const QString& path, bool needed);
    // The identifier o[key] holds, or the reader's message.
    QString identifier(const nlohmann::json& o, const QString& path, const char* key);
    int frameField(const nlohmann::json& o, const QString& path, const char* key);
    // The object "on" names, listed before this one (in `before`).
    int carrierField(const nlohmann::json& o, const QString& path, const std::vector<Object>& before);
    Direction directionField(const nlohmann::json& o, const QString& path);
    int choice(const nlohmann::json& o, const QString& path, const char* key, const QStringList& values, int absent);

    QHash<QString, int> m_frames;  // frame id to index
    QHash<QString, int> m_objects; // object id to index
    const Scenario* m_reading = nullptr; // the scenario as read so far
    QHash<QString, double> m_quantities;  // quantity name to value
    QStringList m_quantityNames;          // in the file's order
    bool m_formulasAllowed = false;       // not in the quantities themselves
    QString m_owner;                      // path of the frame or object being read
    Formulas m_formulas;                  // its formulas so far
};

} // namespace laboratory
