#include "labwindow/LabPropertiesModel.h"

#include "laboratory/ScenarioEdit.h"
#include "laboratory/ScenarioProperties.h"
#include "labwindow/LabEditor.h"
#include "labwindow/LabText.h"
#include "platform/AccessibleCell.h"

#include <algorithm>

using namespace laboratory;
using Type = ObjectProperty::Type;

LabPropertiesModel::LabPropertiesModel(LabEditor* editor, QObject* parent)
    : QAbstractTableModel(parent)
    , m_editor(editor)
{
}

void LabPropertiesModel::show(const Scenario* scenario, int object)
{
    std::vector<ObjectProperty> rows;
    Edit edit;
    // Stays -1, with no rows and an empty `edit`, when there is no such object.
    int shown = -1;
    if (scenario && object >= 0 && object < int(scenario->objects.size())) {
        shown = object;
        const ObjectProperties properties(*scenario, object, labtext::language());
        for (int r = 0; r < properties.count(); ++r)
            rows.push_back(properties.at(r));
        // The function runs later, when a cell is edited, so it captures the scenario by value
        // instead of keeping the caller's pointer.
        edit = [properties, scenario = *scenario, object](int row, const QVariant& value,
                                                        QString* error) -> std::optional<ScenarioEdit> {
            // On failure the message goes out through `error`, which setData() shows.
            const std::optional<Object> changed = properties.with(row, value, error);
            if (!changed)
                return std::nullopt;
            return ScenarioEdit::replace(scenario, object, *changed);
        };
    }
    // Object rows carry no frames, so frameOf() answers -1 for them.
    replace(std::move(rows), {}, std::move(edit), shown, false);
}

void LabPropertiesModel::showScenario(const Scenario* scenario)
{
    std::vector<ObjectProperty> rows;
    std::vector<int> frames;
    Edit edit;
    if (scenario) {
        const ScenarioProperties properties(*scenario, labtext::language());
        for (int r = 0; r < properties.count(); ++r) {
            rows.push_back(properties.at(r));
            // Kept in step with `rows`: one entry a row.
            frames.push_back(properties.frameOf(r));
        }
        edit = [properties](int row, const QVariant& value, QString* error) {
            return properties.edit(row, value, error);
        };
    }
    replace(std::move(rows), std::move(frames), std::move(edit), -1, scenario != nullptr);
}

// The same rows with new values (an edit of the object shown, often made
// from one of these very cells) change in place: the view keeps its current
// cell, and the editor that made the edit closes in a view that still knows
// it. Other rows make a new table.
void LabPropertiesModel::replace(std::vector<ObjectProperty> rows, std::vector<int> frames, Edit edit, int object,
                                 bool scenario)
{
    // The sizes are compared before std::equal, which reads as many entries of m_rows as `rows`
    // has. Going from one object to another of the same kind still resets the table, because the
    // object's number differs.
    const bool sameRows = object == m_object && scenario == m_scenario && rows.size() == m_rows.size()
        && frames == m_frames && std::equal(rows.begin(), rows.end(), m_rows.begin(),
                                            [](const ObjectProperty& a, const ObjectProperty& b) {
                                                return a.label == b.label && a.type == b.type;
                                            });
    // A reset must be announced before the rows change and ended after, so the same test brackets
    // the assignments.
    if (!sameRows)
        beginResetModel();
    m_rows = std::move(rows);
    m_frames = std::move(frames);
    m_edit = std::move(edit);
    m_object = object;
    m_scenario = scenario;
    // An empty table has no cells to report as changed.
    if (!sameRows)
        endResetModel();
    else if (!m_rows.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, 1));
}

int LabPropertiesModel::frameOf(int row) const
{
    // Accepts a row of -1, which an invalid index gives, so callers may pass the current row
    // untested.
    return row >= 0 && row < int(m_frames.size()) ? m_frames[std::size_t(row)] : -1;
}

int LabPropertiesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int LabPropertiesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

int LabPropertiesModel::row(const QString& label) const
{
    // Labels are in the language the rows were made in; the first match wins.
    for (int r = 0; r < rowCount(); ++r)
        if (m_rows[std::size_t(r)].label == label)
            return r;
    return -1;
}

QString LabPropertiesModel::valueText(const ObjectProperty& p) const
{
    // A null value, as for an optional number left out, shows as an empty cell.
    if (p.value.isNull())
        return {};
    switch (p.type) {
    case Type::Number: return labtext::number(p.value.toDouble(), labtext::language());
    case Type::Count: return QString::number(p.value.toInt());
    case Type::Text: return p.value.toString();
    case Type::Choice: break;
    }
    // Reached for a choice; value() gives an empty text when the index is out of range.
    return p.choices.value(p.value.toInt());
}

QVariant LabPropertiesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const ObjectProperty& p = m_rows[std::size_t(index.row())];
    if (AccessibleCell::asks(role))
        return AccessibleCell::data(index, role, headerData(index.column(), Qt::Horizontal).toString(),
                                    index.column() == 0 ? p.label : valueText(p), p.label);
    if (index.column() == 0)
        return role == Qt::DisplayRole ? QVariant(p.label) : QVariant();
    switch (role) {
    case Qt::DisplayRole: return valueText(p);
    case Qt::EditRole: return p.type == Type::Choice ? p.value : QVariant(valueText(p));
    case ChoicesRole: return p.choices;
    default: return {};
    }
}

QVariant LabPropertiesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == 0 ? tr("Propriété") : tr("Valeur");
}

Qt::ItemFlags LabPropertiesModel::flags(const QModelIndex& index) const
{
    const Qt::ItemFlags base = QAbstractTableModel::flags(index);
    return index.column() == 1 ? base | Qt::ItemIsEditable : base;
}

bool LabPropertiesModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // `m_edit` is empty until an object or a scenario has been shown.
    if (role != Qt::EditRole || index.column() != 1 || index.row() >= rowCount() || !m_edit)
        return false;
    const ObjectProperty& p = m_rows[std::size_t(index.row())];
    // The text shown, typed back unchanged, is no edit (it may be rounded).
    if (p.type != Type::Choice && value.toString() == valueText(p))
        return false;
    QVariant typed;
    const QString text = value.toString().trimmed();
    switch (p.type) {
    case Type::Number:
        // An optional number left blank keeps `typed` null, which is how m_edit is told that there
        // is no value.
        if (!(p.optional && text.isEmpty())) {
            const std::optional<double> number = labtext::parse(text, labtext::language());
            if (!number) {
                m_editor->refuse(tr("%1 : « %2 » n'est pas un nombre").arg(p.label, text));
                return false;
            }
            typed = *number;
        }
        break;
    case Type::Count: {
        bool ok = false;
        // A text such as "3,5" fails here and is refused rather than cut to 3.
        const int count = text.toInt(&ok);
        if (!ok) {
            m_editor->refuse(tr("%1 : « %2 » n'est pas un nombre entier").arg(p.label, text));
            return false;
        }
        typed = count;
        break;
    }
    // Text is passed with its outer spaces, unlike the trimmed numbers.
    case Type::Text: typed = value.toString(); break;
    case Type::Choice: typed = value.toInt(); break;
    }
    QString error;
    const std::optional<ScenarioEdit> edit = m_edit(index.row(), typed, &error);
    if (!edit) {
        m_editor->refuse(error);
        return false;
    }
    // Submitting can bring new rows through replace() before it returns, so `p` must not be used
    // after this call.
    return m_editor->submit(*edit);
}
