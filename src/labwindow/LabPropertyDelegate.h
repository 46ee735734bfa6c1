#pragma once
// How a property's value is edited in the laboratory's property tables (the
// objects' and the scenario's): a choice in a combo box of its options, the
// rest as text. The value is handed to the model once the editor has closed:
// an edit shows the scenario anew, which may make the table's rows anew, and
// the view must not lose the editor it is still closing (Qt would warn and
// the focus would be lost).

#include <QStyledItemDelegate>

class LabPropertyDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};
