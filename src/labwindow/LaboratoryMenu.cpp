#include "labwindow/LaboratoryMenu.h"

#include "laboratory/BuiltInScenarios.h"
#include "laboratory/LessonScenario.h"
#include "labwindow/LabClassSummaryDialog.h"
#include "labwindow/LaboratoryWindow.h"
#include "platform/EventPump.h"
#include "platform/GreyedReason.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>

namespace {

// The menu's name of each built-in scenario (their files are named in French).
QString scenarioTitle(const QString& name)
{
    if (name == QStringLiteral("train-einstein"))
        return LaboratoryMenu::tr("Le train d'Einstein");
    if (name == QStringLiteral("jumeaux"))
        return LaboratoryMenu::tr("Les jumeaux");
    if (name == QStringLiteral("perche-grange"))
        return LaboratoryMenu::tr("La perche et la grange");
    if (name == QStringLiteral("doppler"))
        return LaboratoryMenu::tr("L'effet Doppler");
    if (name == QStringLiteral("dilatation"))
        return LaboratoryMenu::tr("La dilatation du temps");
    if (name == QStringLiteral("horloge-lumiere"))
        return LaboratoryMenu::tr("L'horloge de lumière");
    return name;
}

} // namespace

LaboratoryMenu::LaboratoryMenu(QMenuBar* bar, QWidget* owner)
    : QObject(bar)
    , m_owner(owner)
    , m_menu(bar->addMenu(tr("&Laboratoire")))
{
    m_new = m_menu->addAction(tr("Nouveau laboratoire"));
    m_new->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    connect(m_new, &QAction::triggered, this, [this] { LaboratoryWindow::openEmpty(m_owner); });
    m_lesson = m_menu->addAction(tr("Ouvrir cette &leçon dans le laboratoire"));
    connect(m_lesson, &QAction::triggered, this, [this] { openLesson(); });
    m_menu->setToolTipsVisible(true);
    refresh();
    m_menu->addSeparator();
    for (const QString& name : laboratory::BuiltInScenarios::names()) {
        QAction* action = m_menu->addAction(scenarioTitle(name));
        action->setData(name);
        connect(action, &QAction::triggered, this, [this, name] { LaboratoryWindow::open(m_owner, name); });
    }
    m_menu->addSeparator();
    m_open = m_menu->addAction(tr("Ouvrir un scénario…"));
    m_open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(m_open, &QAction::triggered, this, [this] { openFile(); });
    m_save = m_menu->addAction(tr("Enregistrer le scénario"));
    connect(m_save, &QAction::triggered, this, [this] { save(); });
    m_saveAs = m_menu->addAction(tr("Enregistrer le scénario sous…"));
    connect(m_saveAs, &QAction::triggered, this, [this] {
        if (LaboratoryWindow* window = LaboratoryWindow::of(m_owner))
            window->saveScenarioAs();
    });
    m_menu->addSeparator();
    m_activity = m_menu->addAction(tr("&Activité…"));
    connect(m_activity, &QAction::triggered, this, [this] {
        if (LaboratoryWindow* window = LaboratoryWindow::of(m_owner)) {
            window->show();
            window->openActivity();
        }
    });
    m_classSummary = m_menu->addAction(tr("&Bilan de la classe…"));
    connect(m_classSummary, &QAction::triggered, this, [this] {
        auto* dialog = new LabClassSummaryDialog(m_owner);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->show();
        dialog->chooseFolder();
    });
    // Edits not yet saved in the laboratory are asked about before the
    // program ends.
    EventPump::instance().askBeforeQuit([owner = QPointer<QWidget>(m_owner)] {
        LaboratoryWindow* window = LaboratoryWindow::of(owner);
        return !window || window->mayDiscardEdits();
    });
    // Saving needs a scenario shown.
    connect(m_menu, &QMenu::aboutToShow, this, [this] {
        const bool shown = LaboratoryWindow::of(m_owner);
        const QString reason = shown ? QString() : tr("Aucun scénario n'est ouvert dans le laboratoire.");
        for (QAction* save : {m_save, m_saveAs}) {
            save->setEnabled(shown);
            GreyedReason::set(save, reason);
        }
        const LaboratoryWindow* window = LaboratoryWindow::of(m_owner);
        const bool activity = window && !window->activityButton()->isHidden();
        m_activity->setEnabled(activity);
        GreyedReason::set(m_activity, activity ? QString()
                                       : shown ? tr("Le scénario du laboratoire n'a pas d'activité.")
                                               : reason);
        refresh();
    });
}

void LaboratoryMenu::setRunningLesson(RunningLesson running)
{
    m_running = std::move(running);
    refresh();
}

void LaboratoryMenu::refresh()
{
    const std::optional<spacetime::LessonModel> lesson = m_running ? m_running() : std::nullopt;
    const bool opens = lesson && laboratory::LessonScenario::opens(lesson->lesson);
    m_lesson->setEnabled(opens);
    if (!lesson)
        m_lesson->setToolTip(tr("Aucune leçon ne se déroule."));
    else if (!opens)
        m_lesson->setToolTip(tr("Cette leçon se déroule à 100 m/s : rien de relativiste à y voir dans le laboratoire."));
    else
        m_lesson->setToolTip(tr("Les horloges et les événements de la leçon, dans le laboratoire."));
    GreyedReason::set(m_lesson, opens ? QString() : m_lesson->toolTip());
}

void LaboratoryMenu::openLesson()
{
    const std::optional<spacetime::LessonModel> lesson = m_running ? m_running() : std::nullopt;
    const std::optional<laboratory::Scenario> scenario =
        lesson ? laboratory::LessonScenario::from(*lesson) : std::nullopt;
    if (!scenario)
        return;
    LaboratoryWindow* window = LaboratoryWindow::of(m_owner);
    if (!window)
        window = new LaboratoryWindow(m_owner);
    if (!window->replaceScenario(*scenario))
        return;
    // Seen from the frame the lesson's picture is drawn in (the scenario's
    // frame 0 is the lesson's frame at rest, frame 1 its moving frame).
    window->chooseFrame(lesson->pictured == spacetime::Referential::Moving ? 1 : 0);
    window->show();
    window->raise();
    window->activateWindow();
}

QAction* LaboratoryMenu::scenarioAction(const QString& name) const
{
    // The other entries are given no data, so a name such as "jumeaux" can't match one of them.
    for (QAction* action : m_menu->actions())
        if (action->data().toString() == name)
            return action;
    return nullptr;
}

void LaboratoryMenu::openFile()
{
    LaboratoryWindow::chooseAndOpen(m_owner);
}

void LaboratoryMenu::save()
{
    if (LaboratoryWindow* window = LaboratoryWindow::of(m_owner))
        window->saveScenario();
}
