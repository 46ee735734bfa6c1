#pragma once
// The laboratory window's list of the scenario's objects, in the scenario's
// order: "name (kind)", in the program's language.

#include "laboratory/Scenario.h"

#include <QAbstractListModel>

class LabObjectsModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // The objects of `scenario` (none for a null one); the model keeps a copy.
    void show(const laboratory::Scenario* scenario);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::vector<laboratory::Object> m_objects;
};
