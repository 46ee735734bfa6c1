#pragma once
// The properties of a scenario itself that a teacher can edit: its title and
// commentary in both languages, its Galilean commentary (one language given
// alone fills both, either emptied removes it), how many reflections its
// mirrors make in all (the reader's cap), then each frame's names and
// speed (β; the reference frame is at rest). A value set gives the ScenarioEdit that makes
// it, for ScenarioEdit to judge like any edit.

#include "laboratory/ObjectProperties.h"
#include "laboratory/ScenarioEdit.h"

#include <optional>
#include <vector>

namespace laboratory {

class ScenarioProperties {
    Q_DECLARE_TR_FUNCTIONS(laboratory::ScenarioProperties)

public:
    ScenarioProperties(const Scenario& scenario, Language language);

    int count() const { return int(m_entries.size()); }
    const ObjectProperty& at(int property) const { return m_entries[std::size_t(property)].property; }
    // The frame a property belongs to, or -1 (the title and commentary).
    int frameOf(int property) const;

    // The edit that sets the property to `value`; nothing, with a message in
    // `error`, for a value of the wrong type.
    std::optional<ScenarioEdit> edit(int property, const QVariant& value, QString* error = nullptr) const;

private:
    enum class Field { TitleFr, TitleEn, CommentaryFr, CommentaryEn, GalileanFr, GalileanEn, Reflections, NameFr, NameEn, Beta };
    struct Entry {
        ObjectProperty property;
        Field field;
        int frame;
    };

    Scenario m_scenario;
    std::vector<Entry> m_entries;
};

} // namespace laboratory
