#pragma once
// The laboratory window's scenario itself: its title, its commentary and its
// frames' names and speeds, editable in place (LabPropertiesModel on the
// scenario), with "Ajouter un référentiel" and "Retirer le référentiel" (the
// one of the chosen row). Every change is an edit of the LabEditor, undone
// with Ctrl+Z like the objects' edits.

#include "laboratory/Scenario.h"

#include <QWidget>

class LabEditor;
class LabPropertiesModel;
class QLabel;
class QPushButton;
class QTableView;

class LabScenarioPanel : public QWidget {
    Q_OBJECT
public:
    explicit LabScenarioPanel(LabEditor* editor, QWidget* parent = nullptr);

    // Shows the properties of `scenario`, the chosen row kept.
    void showScenario(const laboratory::Scenario* scenario);

    void addFrame();
    // Removes the frame of the chosen row (refused with a message while an
    // object is at rest in it).
    void removeChosenFrame();
    // Chooses the first row of frames[frame].
    void chooseFrame(int frame);

    LabPropertiesModel* properties() const { return m_model; }
    QTableView* view() const { return m_view; }
    QPushButton* addFrameButton() const { return m_add; }
    QPushButton* removeFrameButton() const { return m_remove; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void showChoice();

    LabEditor* m_editor;
    LabPropertiesModel* m_model;
    QTableView* m_view;
    QPushButton* m_add;
    QPushButton* m_remove;
};
