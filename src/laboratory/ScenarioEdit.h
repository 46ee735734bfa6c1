#pragma once
// One change a teacher makes to a scenario's objects: add one, remove one, or
// replace one by an edited copy (a property set, an event moved). An edit is a
// value: it applies to a scenario and gives its inverse, so that an edit then
// its inverse give the scenario back. An edit whose result the scenario reader
// would refuse (Limits.h, speeds under c, positive lengths) is refused with
// the reader's message, and the scenario stays as it was.

#include "laboratory/Scenario.h"

#include <QCoreApplication>
#include <QString>

#include <optional>

namespace laboratory {

struct EditResult {
    std::optional<Scenario> scenario;
    QString error; // empty when the edit applied

    bool ok() const { return scenario.has_value(); }
};

class ScenarioEdit {
    Q_DECLARE_TR_FUNCTIONS(laboratory::ScenarioEdit)

public:
    enum class Kind { Add, Remove, Replace };

    // Inserts `object` so that it becomes objects[index].
    static ScenarioEdit add(int index, Object object);
    // Removes objects[index] of `scenario`.
    static ScenarioEdit remove(const Scenario& scenario, int index);
    // Puts `object` in place of objects[index] of `scenario`.
    static ScenarioEdit replace(const Scenario& scenario, int index, Object object);
    // Moves the named event objects[index] to (t, x) of its own frame.
    static ScenarioEdit moveEvent(const Scenario& scenario, int index, double t, double x);

    Kind kind() const { return m_kind; }
    int index() const { return m_index; }
    // The object before and after the edit (none before an add, none after a
    // removal).
    const std::optional<Object>& before() const { return m_before; }
    const std::optional<Object>& after() const { return m_after; }

    // The scenario with the edit made, or the reason it cannot be made: the
    // object is not where the edit expects it, it carries a blinking source
    // (removal), or the result breaks the reader's rules.
    EditResult apply(const Scenario& scenario, Language language = Language::French) const;
    ScenarioEdit inverse() const;

    // Empty when the scenario passes every check of a scenario file; else
    // the reader's message, the object named (in `language`) rather than
    // numbered.
    static QString check(const Scenario& scenario, Language language = Language::French);

private:
    ScenarioEdit(Kind kind, int index, std::optional<Object> before, std::optional<Object> after);

    Kind m_kind;
    int m_index;
    std::optional<Object> m_before;
    std::optional<Object> m_after;
};

} // namespace laboratory
