#include "labwindow/LabPropertyDelegate.h"

#include "labwindow/LabPropertiesModel.h"

#include <QComboBox>
#include <QMetaProperty>
#include <QPersistentModelIndex>
#include <QPointer>

QWidget* LabPropertyDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                           const QModelIndex& index) const
{
    const QStringList choices = index.data(LabPropertiesModel::ChoicesRole).toStringList();
    if (choices.isEmpty())
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto* box = new QComboBox(parent);
    box->addItems(choices);
    return box;
}

void LabPropertyDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* box = qobject_cast<QComboBox*>(editor))
        box->setCurrentIndex(index.data(Qt::EditRole).toInt());
    else
        QStyledItemDelegate::setEditorData(editor, index);
}

void LabPropertyDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    QVariant value;
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
        if (box->currentIndex() == index.data(Qt::EditRole).toInt())
            return;
        value = box->currentIndex();
    } else {
        const QByteArray property = editor->metaObject()->userProperty().name();
        value = editor->property(property.isEmpty() ? "text" : property.constData());
    }
    // The view closes the editor right after this; the edit comes next, from
    // the event loop, on the same row unless the rows changed meanwhile.
    const QPersistentModelIndex cell(index);
    const QPointer<QAbstractItemModel> guarded(model);
    QMetaObject::invokeMethod(
        model,
        [guarded, cell, value] {
            if (guarded && cell.isValid())
                guarded->setData(cell, value);
        },
        Qt::QueuedConnection);
}
