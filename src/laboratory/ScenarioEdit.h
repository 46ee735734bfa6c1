#pragma once
// One change a teacher makes to a scenario: add, remove or replace one of its
// objects (a property set, an event moved) or one of its frames, or set its
// title and commentary. An edit is a
// value: it applies to a scenario and gives its inverse, so that an edit then
// its inverse give the scenario back. An edit whose result the scenario reader
// would refuse (Limits.h, speeds under c, positive lengths) is refused with
// the reader's message, and the scenario stays as it was.

#include "laboratory/Scenario.h"

#include <QCoreApplication>
#include <QString>

#include <optional>

namespace laboratory {

// The scenario's own settings, edited together: its title and commentary,
// and how many reflections its mirrors make in all.
struct ScenarioTexts {
    LocalText title;
    LocalText commentary;
    LocalText galileanCommentary = {}; // empty: none
    int reflections = Scenario().reflections;
    bool operator==(const ScenarioTexts& other) const
    {
        return title == other.title && commentary == other.commentary && galileanCommentary == other.galileanCommentary
            && reflections == other.reflections;
    }
};

struct EditResult {
    std::optional<Scenario> scenario;
    QString error; // empty when the edit applied

    bool ok() const { return scenario.has_value(); }
};

class ScenarioEdit {
    Q_DECLARE_TR_FUNCTIONS(laboratory::ScenarioEdit)

public:
    enum class Kind { Add, Remove, Replace, AddFrame, RemoveFrame, ReplaceFrame, Texts, Quantity };

    // Inserts `object` so that it becomes objects[index].
    static ScenarioEdit add(int index, Object object);
    // Removes objects[index] of `scenario`.
    static ScenarioEdit remove(const Scenario& scenario, int index);
    // Puts `object` in place of objects[index] of `scenario`.
    static ScenarioEdit replace(const Scenario& scenario, int index, Object object);
    // Moves the named event objects[index] to (t, x) of its own frame.
    static ScenarioEdit moveEvent(const Scenario& scenario, int index, double t, double x);

    // Inserts `frame` so that it becomes frames[index] (not before the
    // reference frame); the objects keep their frames.
    static ScenarioEdit addFrame(int index, Frame frame);
    // Removes frames[index] of `scenario`: refused while an object is at rest
    // in it.
    static ScenarioEdit removeFrame(const Scenario& scenario, int index);
    // Puts `frame` in place of frames[index] of `scenario` (a name, a speed).
    static ScenarioEdit replaceFrame(const Scenario& scenario, int index, Frame frame);
    // Sets the scenario's title, commentary and reflection count.
    static ScenarioEdit setTexts(const Scenario& scenario, ScenarioTexts texts);
    // Gives quantities[index] another value: every formula that refers to it
    // is worked out again, as the reader would from the file.
    static ScenarioEdit setQuantity(const Scenario& scenario, int index, double value);

    Kind kind() const { return m_kind; }
    // Whether it changes an object (else a frame, the texts or a quantity).
    bool onObject() const { return m_kind == Kind::Add || m_kind == Kind::Remove || m_kind == Kind::Replace; }
    int index() const { return m_index; }
    // The object before and after the edit (none before an add, none after a
    // removal).
    const std::optional<Object>& before() const { return m_before; }
    const std::optional<Object>& after() const { return m_after; }
    // The same for a frame edit.
    const std::optional<Frame>& frameBefore() const { return m_frameBefore; }
    const std::optional<Frame>& frameAfter() const { return m_frameAfter; }
    // The same for the scenario's texts and settings.
    const std::optional<ScenarioTexts>& textsBefore() const { return m_textsBefore; }
    const std::optional<ScenarioTexts>& textsAfter() const { return m_textsAfter; }
    // The same for a quantity.
    const std::optional<Quantity>& quantityBefore() const { return m_quantityBefore; }
    const std::optional<Quantity>& quantityAfter() const { return m_quantityAfter; }

    // The scenario with the edit made, or the reason it cannot be made: the
    // object or frame is not where the edit expects it, it carries a blinking
    // source or an object is at rest in it (removal), or the result breaks the
    // reader's rules.
    EditResult apply(const Scenario& scenario, Language language = Language::French) const;
    ScenarioEdit inverse() const;

    // Empty when the scenario passes every check of a scenario file; else
    // the reader's message, the object or frame named (in `language`) rather
    // than numbered.
    static QString check(const Scenario& scenario, Language language = Language::French);
    // The scenario as the reader reads it back from what the writer writes
    // (every formula worked out, every leg's duration to its destination),
    // or check()'s message.
    static EditResult judged(const Scenario& scenario, Language language = Language::French);

private:
    ScenarioEdit(Kind kind, int index, std::optional<Object> before, std::optional<Object> after);
    EditResult applyToFrames(const Scenario& scenario, Language language) const;
    EditResult applyToQuantity(const Scenario& scenario, Language language) const;

    Kind m_kind;
    int m_index;
    std::optional<Object> m_before;
    std::optional<Object> m_after;
    std::optional<Frame> m_frameBefore;
    std::optional<Frame> m_frameAfter;
    std::optional<ScenarioTexts> m_textsBefore;
    std::optional<ScenarioTexts> m_textsAfter;
    std::optional<Quantity> m_quantityBefore;
    std::optional<Quantity> m_quantityAfter;
};

} // namespace laboratory
