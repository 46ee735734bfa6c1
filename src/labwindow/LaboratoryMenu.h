#pragma once
// The menu "Laboratoire" of the main window: a new laboratory (Ctrl+L, the
// train of Einstein), "Ouvrir cette leçon dans le laboratoire" (the setup of
// the lesson that plays, laboratory::LessonScenario), each built-in scenario,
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
    // The entry of a built-in scenario, by its file name.
    QAction* scenarioAction(const QString& name) const;

    // Where the menu learns which lesson plays: the model of its run, or none
    // when no lesson plays. The lesson's entry is enabled only for a lesson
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
};
