#include "labwindow/LabScenarioPanel.h"

#include "laboratory/NewObject.h"
#include "laboratory/ScenarioEdit.h"
#include "labwindow/LabEditor.h"
#include "labwindow/LabPropertiesModel.h"
#include "labwindow/LabPropertyDelegate.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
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
{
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
}

void LabScenarioPanel::chooseFrame(int frame)
{
    for (int r = 0; r < m_model->rowCount(); ++r)
        if (m_model->frameOf(r) == frame) {
            m_view->setCurrentIndex(m_model->index(r, 1));
            return;
        }
}

void LabScenarioPanel::addFrame()
{
    const Scenario* scenario = m_editor->current();
    if (scenario)
        m_editor->submit(ScenarioEdit::addFrame(int(scenario->frames.size()), newFrame(*scenario)));
}

void LabScenarioPanel::removeChosenFrame()
{
    const Scenario* scenario = m_editor->current();
    const int frame = m_model->frameOf(m_view->currentIndex().row());
    if (scenario && frame >= 0)
        m_editor->submit(ScenarioEdit::removeFrame(*scenario, frame));
}

// "Retirer" needs a frame other than the reference one.
void LabScenarioPanel::showChoice()
{
    m_remove->setEnabled(m_model->frameOf(m_view->currentIndex().row()) > 0);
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
    showScenario(m_editor->current());
}
