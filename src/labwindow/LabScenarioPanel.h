#pragma once
// The laboratory window's scenario itself: its quantities, each a slider and
// a field with its unit and limits, above its title, its commentary and its
// frames' names and speeds, editable in place (LabPropertiesModel on the
// scenario), with "Ajouter un référentiel" and "Retirer le référentiel" (the
// one of the chosen row). Every change is an edit of the LabEditor, undone
// with Ctrl+Z like the objects' edits; a quantity's slider makes its edit
// when let go (or at each key), its field when the value typed is entered.

#include "laboratory/Scenario.h"

#include <QWidget>

#include <vector>

class LabEditor;
class LabPropertiesModel;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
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

    // Steps of a quantity's slider from its least to its greatest value.
    static constexpr int SliderSteps = 1000;
    // The quantities' rows, in the scenario's order.
    int quantityCount() const { return int(m_rows.size()); }
    QSlider* quantitySlider(int quantity) const { return m_rows[std::size_t(quantity)].slider; }
    QLineEdit* quantityField(int quantity) const { return m_rows[std::size_t(quantity)].field; }
    QLabel* quantityLabel(int quantity) const { return m_rows[std::size_t(quantity)].label; }
    // Gives quantities[quantity] the value, as the slider and the field do.
    bool setQuantity(int quantity, double value);
    // The window goes: a field losing the focus then makes no edit.
    void stopEditing();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void showChoice();
    void showQuantities(const laboratory::Scenario* scenario);
    void fieldEntered(int quantity);
    double sliderValue(int quantity, int step) const;

    struct QuantityRow {
        QLabel* label = nullptr;  // "v, vitesse de la fusée (c)"
        QSlider* slider = nullptr;
        QLineEdit* field = nullptr;
        QLabel* limits = nullptr; // "de 0,1 à 0,99"
        double min = 0;
        double max = 1;
    };
    std::vector<QuantityRow> m_rows;
    QStringList m_shownNames; // the quantities the rows were made for
    LabEditor* m_editor;
    LabPropertiesModel* m_model;
    QTableView* m_view;
    QPushButton* m_add;
    QPushButton* m_remove;
    QWidget* m_quantities;
    QGridLayout* m_quantityGrid;
};
