#pragma once
// The editable properties of the object chosen in the laboratory window's
// list (laboratory::ObjectProperties), or of the scenario itself
// (laboratory::ScenarioProperties): a row a property, its label then its
// value in the language's numbers. A value typed in becomes an edit handed to
// the LabEditor; a text that is no number is refused with a message there.
// A choice (a frame, a direction) gives its options under ChoicesRole and is
// set by its index.

#include "laboratory/ObjectProperties.h"
#include "laboratory/ScenarioEdit.h"

#include <QAbstractTableModel>

#include <functional>
#include <optional>
#include <vector>

class LabEditor;

class LabPropertiesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int ChoicesRole = Qt::UserRole + 1;

    explicit LabPropertiesModel(LabEditor* editor, QObject* parent = nullptr);

    // The properties of objects[object] of `scenario` (none when out of range).
    void show(const laboratory::Scenario* scenario, int object);
    // The scenario's own properties: title, commentary, frames.
    void showScenario(const laboratory::Scenario* scenario);
    int object() const { return m_object; }
    // The frame the row's property belongs to, or -1.
    int frameOf(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Column 1: a text for numbers, counts and names, an index for a choice.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The row of the property labelled `label`, or -1.
    int row(const QString& label) const;

private:
    QString valueText(const laboratory::ObjectProperty& property) const;

    using Edit = std::function<std::optional<laboratory::ScenarioEdit>(int, const QVariant&, QString*)>;
    void replace(std::vector<laboratory::ObjectProperty> rows, std::vector<int> frames, Edit edit, int object,
                 bool scenario);

    LabEditor* m_editor;
    std::vector<laboratory::ObjectProperty> m_rows;
    std::vector<int> m_frames; // of each row, in the scenario's properties
    Edit m_edit;
    int m_object = -1;
    bool m_scenario = false; // the scenario's own properties are shown
};
