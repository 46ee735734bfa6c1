/*
 * Lists a scenario's objects from its own copy, and makes each text when the view asks for it, so
 * a change of language needs no new copy.
 */
#include "labwindow/LabObjectsModel.h"

#include "laboratory/NewObject.h"
#include "labwindow/LabText.h"

using namespace laboratory;

void LabObjectsModel::show(const Scenario* scenario)
{
    beginResetModel();
    m_objects = scenario ? scenario->objects : std::vector<Object>{};
    endResetModel();
}

int LabObjectsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_objects.size());
}

QVariant LabObjectsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || role != Qt::DisplayRole)
        return {};
    const Object& object = m_objects[std::size_t(index.row())];
    // Both arguments are filled in one call, so a "%2" within an object's name stays as it is.
    return tr("%1 (%2)").arg(laboratory::objectName(object).in(labtext::language()), kindName(kindOf(object)));
}
