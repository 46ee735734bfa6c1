#include "labwindow/LabScenarioPanel.h"

#include "laboratory/NewObject.h"
#include "laboratory/ScenarioEdit.h"
#include "labwindow/LabEditor.h"
#include "labwindow/LabPropertiesModel.h"
#include "labwindow/LabPropertyDelegate.h"
#include "labwindow/LabText.h"
#include "platform/GreyedReason.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTableView>
#include <QVBoxLayout>

using namespace laboratory;

LabScenarioPanel::LabScenarioPanel(LabEditor* editor, QWidget* parent)
    : QWidget(parent)
    , m_editor(editor)
    , m_model(new LabPropertiesModel(editor, this))
    , m_view(new QTableView)
    , m_add(new QPushButton)
    , m_remove(new QPushButton)
    , m_quantities(new QWidget)
    , m_quantityGrid(new QGridLayout(m_quantities))
{
    m_quantityGrid->setContentsMargins(0, 0, 0, 0);
    m_quantityGrid->setColumnStretch(1, 1);
    setObjectName(QStringLiteral("laboratoryScenario"));
    m_view->setModel(m_model);
    m_view->setTabKeyNavigation(false); // Tab leaves the table, the arrows move in it
    m_view->setItemDelegateForColumn(1, new LabPropertyDelegate(m_view));
    m_view->verticalHeader()->hide();
    m_view->horizontalHeader()->setStretchLastSection(true);
    m_view->setEditTriggers(QAbstractItemView::AllEditTriggers);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { showChoice(); });
    connect(m_add, &QPushButton::clicked, this, &LabScenarioPanel::addFrame);
    connect(m_remove, &QPushButton::clicked, this, &LabScenarioPanel::removeChosenFrame);
    connect(m_editor, &LabEditor::scenarioEdited, this, [this](int frame) {
        if (frame >= 0)
            chooseFrame(frame);
    });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_remove);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_quantities);
    layout->addWidget(m_view, 1);
    layout->addLayout(buttons);
    retranslate();
}

void LabScenarioPanel::showScenario(const Scenario* scenario)
{
    const QModelIndex kept = m_view->currentIndex();
    m_model->showScenario(scenario);
    if (kept.isValid() && kept.row() < m_model->rowCount())
        m_view->setCurrentIndex(m_model->index(kept.row(), kept.column()));
    m_view->resizeColumnToContents(0);
    showChoice();
    showQuantities(scenario);
}

double LabScenarioPanel::sliderValue(int quantity, int step) const
{
    const QuantityRow& row = m_rows[std::size_t(quantity)];
    // The ends exactly, whatever the rounding in between.
    if (step <= 0)
        return row.min;
    if (step >= SliderSteps)
        return row.max;
    return row.min + (row.max - row.min) * step / SliderSteps;
}

// One row a quantity, made again only when the quantities are others (a
// scenario opened); an edit only moves the sliders and the fields.
void LabScenarioPanel::showQuantities(const Scenario* scenario)
{
    QStringList names;
    if (scenario)
        for (const Quantity& q : scenario->quantities)
            names << q.name;
    if (names != m_shownNames || int(m_rows.size()) != names.size()) {
        for (QuantityRow& row : m_rows) {
            delete row.label;
            delete row.slider;
            delete row.field;
            delete row.limits;
        }
        m_rows.clear();
        for (int i = 0; i < names.size(); ++i) {
            QuantityRow row;
            row.label = new QLabel;
            row.slider = new QSlider(Qt::Horizontal);
            row.slider->setRange(0, SliderSteps);
            row.slider->setPageStep(SliderSteps / 20);
            row.slider->setFocusPolicy(Qt::StrongFocus);
            // One edit when the slider is let go, not one a pixel of the drag.
            row.slider->setTracking(false);
            row.field = new QLineEdit;
            row.field->setMaximumWidth(row.field->fontMetrics().horizontalAdvance(QStringLiteral("-000000,00")));
            row.limits = new QLabel;
            row.label->setBuddy(row.field);
            connect(row.slider, &QSlider::valueChanged, this, [this, i](int step) {
                if (i < int(m_rows.size()) && !m_rows[std::size_t(i)].slider->signalsBlocked())
                    setQuantity(i, sliderValue(i, step));
            });
            connect(row.field, &QLineEdit::editingFinished, this, [this, i] { fieldEntered(i); });
            m_quantityGrid->addWidget(row.label, i, 0);
            m_quantityGrid->addWidget(row.slider, i, 1);
            m_quantityGrid->addWidget(row.field, i, 2);
            m_quantityGrid->addWidget(row.limits, i, 3);
            m_rows.push_back(row);
        }
        m_shownNames = names;
    }
    m_quantities->setVisible(!m_rows.empty());
    const Language language = labtext::language();
    for (int i = 0; i < int(m_rows.size()); ++i) {
        const Quantity& q = scenario->quantities[std::size_t(i)];
        QuantityRow& row = m_rows[std::size_t(i)];
        row.min = q.min;
        row.max = q.max;
        const QString unit = quantityUnit(q.unit, scenario->units);
        const QString name = tr("%1, %2").arg(q.name, q.label.in(language));
        row.label->setText(unit.isEmpty() ? name : tr("%1 (%2)").arg(name, unit));
        row.limits->setText(tr("de %1 à %2").arg(labtext::number(q.min, language), labtext::number(q.max, language)));
        row.slider->setAccessibleName(tr("%1 : curseur, de %2 à %3")
                                          .arg(name, labtext::number(q.min, language),
                                               labtext::number(q.max, language)));
        row.field->setAccessibleName(tr("%1 : valeur").arg(name));
        row.field->setToolTip(row.limits->text());
        const QSignalBlocker quietSlider(row.slider);
        row.slider->setValue(int(std::lround((q.value - q.min) / (q.max - q.min) * SliderSteps)));
        // A value being typed in stays until it is entered.
        if (!row.field->hasFocus() || !row.field->isModified())
            row.field->setText(labtext::number(q.value, language));
    }
}

bool LabScenarioPanel::setQuantity(int quantity, double value)
{
    const Scenario* scenario = m_editor->current();
    if (!scenario || quantity < 0 || quantity >= int(scenario->quantities.size()))
        return false;
    if (scenario->quantities[std::size_t(quantity)].value == value)
        return true;
    const bool done = m_editor->submit(ScenarioEdit::setQuantity(*scenario, quantity, value));
    // Refused: the slider and the field go back to the value kept.
    if (!done)
        showQuantities(m_editor->current());
    return done;
}

void LabScenarioPanel::stopEditing()
{
    for (QuantityRow& row : m_rows) {
        row.field->blockSignals(true);
        row.slider->blockSignals(true);
    }
}

void LabScenarioPanel::fieldEntered(int quantity)
{
    if (quantity >= int(m_rows.size()))
        return;
    QLineEdit* field = m_rows[std::size_t(quantity)].field;
    // Left without a change (the focus gone elsewhere): nothing to do.
    if (!field->isModified())
        return;
    const std::optional<double> value = labtext::parse(field->text(), labtext::language());
    if (!value) {
        m_editor->refuse(tr("« %1 » n'est pas un nombre").arg(field->text().left(40)));
        field->setModified(false);
        showQuantities(m_editor->current());
        return;
    }
    field->setModified(false);
    setQuantity(quantity, *value);
}

void LabScenarioPanel::chooseFrame(int frame)
{
    // Stops at the frame's first row and goes to its value cell; a frame without a row changes
    // nothing.
    for (int r = 0; r < m_model->rowCount(); ++r)
        if (m_model->frameOf(r) == frame) {
            m_view->setCurrentIndex(m_model->index(r, 1));
            return;
        }
}

void LabScenarioPanel::addFrame()
{
    const Scenario* scenario = m_editor->current();
    // The count of frames is the place after the last, so the new one is appended.
    if (scenario)
        m_editor->submit(ScenarioEdit::addFrame(int(scenario->frames.size()), newFrame(*scenario)));
}

void LabScenarioPanel::removeChosenFrame()
{
    const Scenario* scenario = m_editor->current();
    // With no current cell the row is -1, frameOf() gives -1 and nothing is removed.
    const int frame = m_model->frameOf(m_view->currentIndex().row());
    if (scenario && frame >= 0)
        m_editor->submit(ScenarioEdit::removeFrame(*scenario, frame));
}

// "Retirer" needs a frame other than the reference one.
void LabScenarioPanel::showChoice()
{
    const int frame = m_model->frameOf(m_view->currentIndex().row());
    m_remove->setEnabled(frame > 0);
    GreyedReason::set(m_remove, frame == 0 ? tr("Le référentiel de référence ne se retire pas.")
                                           : tr("Aucun référentiel n'est choisi dans le tableau."));
}

void LabScenarioPanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void LabScenarioPanel::retranslate()
{
    m_view->setAccessibleName(tr("Titre, commentaire et référentiels du scénario"));
    m_add->setText(tr("Ajouter un référentiel"));
    m_remove->setText(tr("Retirer le référentiel"));
    m_remove->setToolTip(tr("Retirer le référentiel de la ligne choisie, si aucun objet n'y est au repos"));
    // The labels are made in the language at the time of showing, so the rows are built again.
    showScenario(m_editor->current());
}
