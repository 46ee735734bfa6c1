#pragma once
// The menu "Laboratoire" of the main window: a new laboratory (Ctrl+L, the
// train of Einstein), each built-in scenario, "Ouvrir un scénario…" (Ctrl+O)
// and "Enregistrer le scénario…". They open or fill the laboratory window of
// `owner` (LaboratoryWindow::open).

#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

class LaboratoryMenu : public QObject {
    Q_OBJECT
public:
    // The scenario "Nouveau laboratoire" opens.
    static QString newScenario() { return QStringLiteral("train-einstein"); }

    LaboratoryMenu(QMenuBar* bar, QWidget* owner);

    QMenu* menu() const { return m_menu; }
    QAction* newAction() const { return m_new; }
    QAction* openAction() const { return m_open; }
    QAction* saveAction() const { return m_save; }
    // The entry of a built-in scenario, by its file name.
    QAction* scenarioAction(const QString& name) const;

private:
    void openFile();
    void save();

    QWidget* m_owner;
    QMenu* m_menu;
    QAction* m_new;
    QAction* m_open;
    QAction* m_save;
};
