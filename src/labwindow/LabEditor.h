#pragma once
// The laboratory window's editing of its scenario: an edit (ScenarioEdit) is
// tried on the scenario shown; refused, it changes nothing and its message
// goes out through refused(); accepted, it goes on the window's undo stack
// (LabEditCommand), whose undo and redo apply its inverse and itself again.
// The editor knows the window only through two callbacks: the scenario shown
// and showing an edited one.

#include "laboratory/ScenarioEdit.h"

#include <QObject>
#include <QUndoCommand>

#include <functional>

class QUndoStack;

class LabEditor : public QObject {
    Q_OBJECT
public:
    using Current = std::function<const laboratory::Scenario*()>;
    using Show = std::function<void(const laboratory::Scenario&)>;

    LabEditor(Current current, Show show, QObject* parent = nullptr);
    ~LabEditor() override;

    QUndoStack* undoStack() const { return m_stack; }
    const laboratory::Scenario* current() const { return m_current(); }

    // Makes the edit, undoably; false (and refused()) when it is refused,
    // false with no message while a drag holds the scenario.
    bool submit(const laboratory::ScenarioEdit& edit);
    // Says why an edit could not even be made (a value that is no number).
    void refuse(const QString& message);
    // Shows a scenario with no undo entry: an event being dragged. Undo, redo
    // and other edits wait while a drag holds the scenario (they would be
    // lost at its end).
    void preview(const laboratory::Scenario& scenario);
    void holdForDrag(bool held) { m_held = held; }
    void undo();
    void redo();
    // Forgets the undo history: another scenario was opened.
    void clear();

    // Applies an edit now, outside the stack (what its commands do).
    bool applyNow(const laboratory::ScenarioEdit& edit);

signals:
    void refused(const QString& message);
    // An edit of an object was made or undone; `object` is the one to select
    // (-1: none).
    void edited(int object);
    // An edit of a frame (its index) or of the texts (-1) was made or undone.
    void scenarioEdited(int frame);

private:
    static QString undoText(const laboratory::ScenarioEdit& edit, laboratory::Language language);

    Current m_current;
    Show m_show;
    QUndoStack* m_stack;
    bool m_held = false;
};

// One edit on the undo stack.
class LabEditCommand : public QUndoCommand {
public:
    LabEditCommand(LabEditor* editor, laboratory::ScenarioEdit edit, const QString& text);

    void redo() override { m_editor->applyNow(m_edit); }
    void undo() override { m_editor->applyNow(m_edit.inverse()); }

private:
    LabEditor* m_editor;
    laboratory::ScenarioEdit m_edit;
};
