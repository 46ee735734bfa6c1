#pragma once
// The laboratory window's objects: the list of the scenario's objects, the
// properties of the one chosen (editable in place), "Ajouter" with a menu of
// the kinds of object, "Retirer" (also the Delete key in the list), and undo
// (Ctrl+Z) and redo (Ctrl+Shift+Z, Ctrl+Y) of the LabEditor's stack, as tool
// buttons whose tooltips name the edit.

#include "laboratory/NewObject.h"
#include "laboratory/Scenario.h"

#include <QWidget>

class LabEditor;
class LabObjectsModel;
class LabPropertiesModel;
class QAction;
class QLabel;
class QListView;
class QTableView;
class QToolButton;

class LabObjectsPanel : public QWidget {
    Q_OBJECT
public:
    explicit LabObjectsPanel(LabEditor* editor, QWidget* parent = nullptr);

    // Shows the objects of `scenario`, the chosen one kept by its place.
    void showScenario(const laboratory::Scenario* scenario);

    void select(int object);
    int selected() const;
    // Adds a new object of that kind at the end of the list and chooses it.
    void add(laboratory::ObjectKind kind);
    void removeSelected();

    LabObjectsModel* objects() const { return m_objectsModel; }
    LabPropertiesModel* properties() const { return m_propertiesModel; }
    QListView* list() const { return m_list; }
    QTableView* propertiesView() const { return m_properties; }
    QAction* undoAction() const { return m_undo; }
    QAction* redoAction() const { return m_redo; }
    QAction* addKindAction(laboratory::ObjectKind kind) const { return m_addKinds[int(kind)]; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void showProperties();
    void retranslate();
    void showUndoTexts();

    LabEditor* m_editor;
    LabObjectsModel* m_objectsModel;
    LabPropertiesModel* m_propertiesModel;
    QLabel* m_title;
    QListView* m_list;
    QTableView* m_properties;
    QToolButton* m_addButton;
    QToolButton* m_removeButton;
    QAction* m_addKinds[laboratory::objectKinds];
    QAction* m_remove;
    QAction* m_undo;
    QAction* m_redo;
    QToolButton* m_undoButton;
    QToolButton* m_redoButton;
};
