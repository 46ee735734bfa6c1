#include "labwindow/LabEditor.h"

#include "labwindow/LabText.h"

#include <QUndoStack>

using namespace laboratory;

LabEditor::LabEditor(Current current, Show show, QObject* parent)
    : QObject(parent)
    , m_current(std::move(current))
    , m_show(std::move(show))
    , m_stack(new QUndoStack(this))
{
}

// The stack goes first, quietly: cleared as it goes, it would tell its
// listeners (the objects panel, which asks this editor) once this editor is
// half gone.
LabEditor::~LabEditor()
{
    m_stack->blockSignals(true);
    delete m_stack;
}

bool LabEditor::submit(const ScenarioEdit& edit)
{
    const Scenario* scenario = m_current();
    if (!scenario || m_held)
        return false;
    const Language language = labtext::language();
    const EditResult tried = edit.apply(*scenario, language);
    if (!tried.ok()) {
        refuse(tried.error);
        return false;
    }
    // Pushing runs the command's redo at once, and it is this that shows the new scenario and
    // emits the signals. The result tried above only serves to check the edit, so that a refused
    // one leaves no entry on the stack.
    m_stack->push(new LabEditCommand(this, edit, undoText(edit, language)));
    return true;
}

// What the undo and redo buttons name: "ajouter « Horloge 2 »".
QString LabEditor::undoText(const ScenarioEdit& edit, Language language)
{
    if (edit.kind() == ScenarioEdit::Kind::Texts) {
        const auto& before = edit.textsBefore();
        const auto& after = edit.textsAfter();
        if (before && after && before->reflections != after->reflections)
            return tr("modifier les réflexions permises");
        return tr("modifier le titre ou le commentaire");
    }
    if (edit.kind() == ScenarioEdit::Kind::Quantity) {
        const QString name = edit.quantityAfter() ? edit.quantityAfter()->name : QString();
        return tr("modifier la grandeur « %1 »").arg(name);
    }
    if (!edit.onObject()) {
        const Frame& frame = edit.frameAfter() ? *edit.frameAfter() : *edit.frameBefore();
        const QString name = frame.name.in(language);
        switch (edit.kind()) {
        case ScenarioEdit::Kind::AddFrame: return tr("ajouter le référentiel « %1 »").arg(name);
        case ScenarioEdit::Kind::RemoveFrame: return tr("retirer le référentiel « %1 »").arg(name);
        default: return tr("modifier le référentiel « %1 »").arg(name);
        }
    }
    const Object& object = edit.after() ? *edit.after() : *edit.before();
    const QString name = laboratory::objectName(object).in(language);
    switch (edit.kind()) {
    case ScenarioEdit::Kind::Add: return tr("ajouter « %1 »").arg(name);
    case ScenarioEdit::Kind::Remove: return tr("retirer « %1 »").arg(name);
    default: return tr("modifier « %1 »").arg(name);
    }
}

void LabEditor::refuse(const QString& message)
{
    emit refused(message);
}

void LabEditor::preview(const Scenario& scenario)
{
    m_show(scenario);
}

void LabEditor::undo()
{
    if (!m_held)
        m_stack->undo();
}

void LabEditor::redo()
{
    if (!m_held)
        m_stack->redo();
}

void LabEditor::clear()
{
    m_stack->clear();
}

bool LabEditor::applyNow(const ScenarioEdit& edit)
{
    const Scenario* scenario = m_current();
    if (!scenario)
        return false;
    const EditResult result = edit.apply(*scenario, labtext::language());
    if (!result.ok()) {
        refuse(result.error);
        return false;
    }
    m_show(*result.scenario);
    const int count = int(result.scenario->objects.size());
    if (!edit.onObject())
        emit scenarioEdited(edit.kind() == ScenarioEdit::Kind::Texts || edit.kind() == ScenarioEdit::Kind::Quantity
                                ? -1
                                : edit.index());
    else
        emit edited(edit.kind() == ScenarioEdit::Kind::Remove ? std::min(edit.index(), count - 1) : edit.index());
    return true;
}

LabEditCommand::LabEditCommand(LabEditor* editor, ScenarioEdit edit, const QString& text)
    : QUndoCommand(text)
    , m_editor(editor)
    , m_edit(std::move(edit))
{
}
