#pragma once
// The properties of one scenario object that a teacher can edit, in the order
// the laboratory window lists them: its names, its frame, its positions and
// times, its speeds and lengths, a traveller's legs one by one, what carries
// a blinking source, a train's look (train or barn), a clock's door. Each has a
// label, a kind of value and a way to set it on a copy of the object; whether
// the copy is a valid scenario object is for ScenarioEdit to judge.

#include "laboratory/Scenario.h"

#include <QCoreApplication>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

namespace laboratory {

struct ObjectProperty {
    // Number: a double. Count: an int. Text: a QString. Choice: an int,
    // the index in `choices`. A property that may be unset (`optional`)
    // takes a null QVariant.
    enum class Type { Number, Count, Text, Choice };
    QString label;
    Type type = Type::Number;
    QVariant value;
    QStringList choices;
    bool optional = false;
};

// Why `value` cannot be given to `property` (a value of the wrong type, a
// choice off the list), or empty.
QString wrongValue(const ObjectProperty& property, const QVariant& value);

class ObjectProperties {
    Q_DECLARE_TR_FUNCTIONS(laboratory::ObjectProperties)

public:
    // The properties of scenario.objects[object], texts in `language`.
    ObjectProperties(const Scenario& scenario, int object, Language language);

    int count() const { return int(m_entries.size()); }
    const ObjectProperty& at(int property) const { return m_entries[std::size_t(property)].property; }

    // A copy of the object with the property set to `value`; nothing, with a
    // message in `error`, for a value of the wrong type or a number of legs
    // out of range.
    std::optional<Object> with(int property, const QVariant& value, QString* error = nullptr) const;

private:
    using Setter = std::function<bool(Object&, const QVariant&)>;
    struct Entry {
        ObjectProperty property;
        Setter set;
    };
    template <class T, class F> void add(const QString& label, ObjectProperty::Type type, QVariant value, F set,
                                         QStringList choices = {}, bool optional = false);
    void names(const LocalText& name);
    void carrier(const Scenario& scenario, int object, Language language);
    void mirrorCarrier(const Scenario& scenario, int object, Language language);
    void door(const Scenario& scenario, Language language);
    template <class T> void frame(const Scenario& scenario, int frame, Language language);

    Object m_object;
    std::vector<Entry> m_entries;
};

} // namespace laboratory
