#include "labwindow/LabObjectsPanel.h"

#include "laboratory/ScenarioEdit.h"
#include "labwindow/LabEditor.h"
#include "labwindow/LabObjectsModel.h"
#include "labwindow/LabPropertiesModel.h"
#include "labwindow/LabPropertyDelegate.h"
#include "platform/GreyedReason.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>

using namespace laboratory;

LabObjectsPanel::LabObjectsPanel(LabEditor* editor, QWidget* parent)
    : QWidget(parent)
    , m_editor(editor)
    , m_objectsModel(new LabObjectsModel(this))
    , m_propertiesModel(new LabPropertiesModel(editor, this))
    , m_title(new QLabel)
    , m_list(new QListView)
    , m_properties(new QTableView)
    , m_addButton(new QToolButton)
    , m_removeButton(new QToolButton)
    , m_remove(new QAction(this))
    , m_undo(new QAction(this))
    , m_redo(new QAction(this))
    , m_undoButton(new QToolButton)
    , m_redoButton(new QToolButton)
{
    setObjectName(QStringLiteral("laboratoryObjects"));
    m_list->setModel(m_objectsModel);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_properties->setModel(m_propertiesModel);
    m_properties->setTabKeyNavigation(false); // Tab leaves the table, the arrows move in it
    m_properties->setItemDelegateForColumn(1, new LabPropertyDelegate(m_properties));
    m_properties->verticalHeader()->hide();
    m_properties->horizontalHeader()->setStretchLastSection(true);
    m_properties->setEditTriggers(QAbstractItemView::AllEditTriggers);

    auto* kinds = new QMenu(this);
    for (int k = 0; k < objectKinds; ++k) {
        m_addKinds[k] = kinds->addAction(QString());
        connect(m_addKinds[k], &QAction::triggered, this, [this, k] { add(ObjectKind(k)); });
    }
    m_addButton->setMenu(kinds);
    m_addButton->setPopupMode(QToolButton::InstantPopup);
    m_remove->setShortcut(QKeySequence::Delete);
    m_remove->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_list->addAction(m_remove);
    connect(m_remove, &QAction::triggered, this, [this] { removeSelected(); });
    m_removeButton->setDefaultAction(m_remove);

    QUndoStack* stack = m_editor->undoStack();
    connect(m_undo, &QAction::triggered, m_editor, &LabEditor::undo);
    connect(m_redo, &QAction::triggered, m_editor, &LabEditor::redo);
    connect(stack, &QUndoStack::indexChanged, this, [this] { showUndoTexts(); });
    connect(stack, &QUndoStack::cleanChanged, this, [this] { showUndoTexts(); });
    m_undo->setShortcut(QKeySequence::Undo);
    m_redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    for (QAction* action : {m_undo, m_redo})
        action->setShortcutContext(Qt::WindowShortcut);
    m_undoButton->setDefaultAction(m_undo);
    m_redoButton->setDefaultAction(m_redo);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_title, 1);
    for (QToolButton* b : {m_addButton, m_removeButton, m_undoButton, m_redoButton})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(buttons);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_properties, 2);

    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { showProperties(); });
    connect(m_editor, &LabEditor::edited, this, [this](int object) { select(object); });
    retranslate();
}

void LabObjectsPanel::showScenario(const Scenario* scenario)
{
    // Read before the model is reset, because a reset clears the view's current index.
    const int kept = selected();
    m_objectsModel->show(scenario);
    // With three objects and row 2 chosen, a scenario of two gives min(2, 1) = 1, the new last
    // row. An empty scenario gives -1, and so does having had no choice: nothing is selected.
    select(std::min(kept, m_objectsModel->rowCount() - 1));
}

void LabObjectsPanel::select(int object)
{
    // A row out of range gives an invalid index, which clears the choice.
    const QModelIndex index = m_objectsModel->index(object, 0);
    m_list->setCurrentIndex(index);
    // The same row again still shows the object's new properties.
    showProperties();
}

int LabObjectsPanel::selected() const
{
    return m_list->currentIndex().isValid() ? m_list->currentIndex().row() : -1;
}

void LabObjectsPanel::showProperties()
{
    // The object is looked up in the editor's current scenario, not in the list's copy, so the
    // list must show that same scenario for the row to mean the same object. With -1 the table is
    // emptied.
    m_propertiesModel->show(m_editor->current(), selected());
    m_properties->resizeColumnToContents(0);
}

void LabObjectsPanel::add(ObjectKind kind)
{
    const Scenario* scenario = m_editor->current();
    // The number of objects is the place just after the last one. The new object is not selected
    // here: that is left to the handler of `edited`.
    if (scenario)
        m_editor->submit(ScenarioEdit::add(int(scenario->objects.size()), newObject(*scenario, kind)));
}

void LabObjectsPanel::removeSelected()
{
    const Scenario* scenario = m_editor->current();
    // The action stays enabled with nothing chosen, so the case is tested here.
    if (scenario && selected() >= 0)
        m_editor->submit(ScenarioEdit::remove(*scenario, selected()));
}

void LabObjectsPanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void LabObjectsPanel::retranslate()
{
    m_title->setText(tr("<b>Objets</b>"));
    m_list->setAccessibleName(tr("Objets du scénario"));
    m_properties->setAccessibleName(tr("Propriétés de l'objet"));
    m_addButton->setText(tr("Ajouter"));
    m_addButton->setToolTip(tr("Ajouter un objet"));
    // The entries follow the order of ObjectKind, as in the constructor.
    for (int k = 0; k < objectKinds; ++k)
        m_addKinds[k]->setText(kindName(ObjectKind(k)));
    m_remove->setText(tr("Retirer"));
    m_remove->setToolTip(tr("Retirer l'objet choisi (Suppr)"));
    m_undo->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    m_redo->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    showUndoTexts();
    // Names and property labels depend on the language too, so both models are filled again, with
    // the chosen row kept.
    showScenario(m_editor->current());
}

// "Annuler : ajouter « Horloge 2 »", in the tooltip with its key.
void LabObjectsPanel::showUndoTexts()
{
    const QUndoStack* stack = m_editor->undoStack();
    m_undo->setEnabled(stack->canUndo());
    m_redo->setEnabled(stack->canRedo());
    m_undo->setText(stack->canUndo() ? tr("Annuler : %1").arg(stack->undoText()) : tr("Annuler"));
    m_redo->setText(stack->canRedo() ? tr("Rétablir : %1").arg(stack->redoText()) : tr("Rétablir"));
    m_undo->setToolTip(tr("%1 (Ctrl+Z)").arg(m_undo->text()));
    m_redo->setToolTip(tr("%1 (Ctrl+Maj+Z)").arg(m_redo->text()));
    GreyedReason::set(m_undoButton, tr("Rien à annuler"));
    GreyedReason::set(m_redoButton, tr("Rien à rétablir"));
}
