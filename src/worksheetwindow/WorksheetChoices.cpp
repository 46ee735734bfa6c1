#include "worksheetwindow/WorksheetChoices.h"

#include "worksheet/NumberFormat.h"
#include "worksheet/WorksheetPrint.h"

#include <QAction>
#include <QActionGroup>
#include <QLocale>
#include <QWidget>

WorksheetChoices::WorksheetChoices(QObject* parent)
    : QObject(parent)
    , m_answers(new QAction(this))
    , m_fractions(new QAction(this))
    , m_inkSaving(new QAction(this))
    , m_decimals(new QActionGroup(this))
    , m_paper(new QActionGroup(this))
{
    for (QAction* option : {m_answers, m_fractions, m_inkSaving})
        option->setCheckable(true);
    m_inkSaving->setChecked(worksheet::Options().inkSaving);
    for (int d = 0; d <= worksheet::NumberFormat::MostDecimals; ++d) {
        QAction* action = m_decimals->addAction(QString::number(d));
        action->setObjectName(QString::number(d));
        action->setCheckable(true);
        action->setChecked(d == worksheet::Options().decimals);
    }
    for (const char* name : {"A4", "Letter"}) {
        QAction* action = m_paper->addAction(QLatin1String(name));
        action->setObjectName(QLatin1String(name));
        action->setCheckable(true);
    }
    setPaperSize(worksheet::WorksheetPrint::paperFor(QLocale::system()));
}

WorksheetChoices* WorksheetChoices::of(QWidget* owner)
{
    QWidget* window = owner->window();
    if (auto* found = window->findChild<WorksheetChoices*>(QString(), Qt::FindDirectChildrenOnly))
        return found;
    return new WorksheetChoices(window);
}

worksheet::Options WorksheetChoices::options() const
{
    worksheet::Options options;
    options.answers = m_answers->isChecked();
    options.decimals = decimalCount();
    options.fractions = m_fractions->isChecked();
    options.inkSaving = m_inkSaving->isChecked();
    return options;
}

int WorksheetChoices::decimalCount() const
{
    const QAction* checked = m_decimals->checkedAction();
    return checked ? checked->objectName().toInt() : worksheet::Options().decimals;
}

void WorksheetChoices::setDecimalCount(int decimals)
{
    const QList<QAction*> actions = m_decimals->actions();
    actions.at(std::clamp(decimals, 0, int(actions.size()) - 1))->setChecked(true);
}

QPageSize::PageSizeId WorksheetChoices::paperSize() const
{
    const QAction* checked = m_paper->checkedAction();
    return checked && checked->objectName() == QLatin1String("Letter") ? QPageSize::Letter : QPageSize::A4;
}

void WorksheetChoices::setPaperSize(QPageSize::PageSizeId paper)
{
    m_paper->actions().at(paper == QPageSize::Letter ? 1 : 0)->setChecked(true);
}
