#pragma once
// The menu "Laboratoire" of the main window: a new laboratory (Ctrl+L, the
// train of Einstein), "Ouvrir cette leçon dans le laboratoire" (the setup of
// the lesson on screen, laboratory::LessonScenario, seen from the frame its
// picture is drawn in), each built-in scenario,
// "Ouvrir un scénario…" (Ctrl+O) and "Enregistrer le scénario…". They open or
// fill the laboratory window of `owner` (LaboratoryWindow::open).

#include "spacetime/LessonModel.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

class LaboratoryMenu : public QObject {
    Q_OBJECT
public:
    LaboratoryMenu(QMenuBar* bar, QWidget* owner);

    QMenu* menu() const { return m_menu; }
    QAction* newAction() const { return m_new; }
    QAction* lessonAction() const { return m_lesson; }
    QAction* openAction() const { return m_open; }
    QAction* saveAction() const { return m_save; }
    QAction* saveAsAction() const { return m_saveAs; }
    // "Activité…": the activity of the scenario the laboratory shows;
    // "Bilan de la classe…": the summary of a folder of students' results.
    QAction* activityAction() const { return m_activity; }
    QAction* classSummaryAction() const { return m_classSummary; }
    // The entry of a built-in scenario, by its file name.
    QAction* scenarioAction(const QString& name) const;

    // Where the menu learns which lesson is on screen, playing or ended: the
    // model of its run, or none before any lesson. The lesson's entry is enabled only for a lesson
    // that opens in the laboratory (a tooltip says why not otherwise).
    using RunningLesson = std::function<std::optional<spacetime::LessonModel>()>;
    void setRunningLesson(RunningLesson running);
    // Brings the lesson's entry up to date (done each time the menu opens).
    void refresh();

private:
    void openLesson();
    void openFile();
    void save();

    QWidget* m_owner;
    QMenu* m_menu;
    QAction* m_new;
    QAction* m_lesson;
    RunningLesson m_running;
    QAction* m_open;
    QAction* m_save;
    QAction* m_saveAs;
    QAction* m_activity;
    QAction* m_classSummary;
};
