#pragma once
// The "Aide" menu of the main window: the lesson guide (F1), the list of
// keys, the choice of language and the "À propos" box. The guide and the keys
// open in windows of their own that do not stop the lesson.

#include <QObject>
#include <QString>

class HelpWindow;
class QAction;
class QActionGroup;
class QMainWindow;
class QMenu;
class QMenuBar;
class QMessageBox;

class HelpMenu : public QObject {
    Q_OBJECT
public:
    HelpMenu(QMainWindow* window, QMenuBar* bar);
    ~HelpMenu() override;

    QMenu* menu() const { return m_menu; }
    QAction* guideAction() const { return m_guide; }
    QAction* shortcutsAction() const { return m_shortcuts; }
    QAction* aboutAction() const { return m_about; }
    // The item of the "Langue" submenu for a language code ("fr", "en").
    QAction* languageAction(const QString& code) const;

    void showGuide();
    void showShortcuts();
    void showAbout();

    HelpWindow* guideWindow() const { return m_guideWindow; }
    HelpWindow* shortcutsWindow() const { return m_shortcutsWindow; }
    QMessageBox* aboutBox() const { return m_aboutBox; }

    // The text of the "À propos" box: version, licence and credits (HTML).
    static QString aboutText();

    // The pages as they are shown now (HTML).
    QString guidePage() const;
    QString shortcutsPage() const;

private:
    void showLanguage();

    QMainWindow* m_window;
    QMenuBar* m_bar;
    QMenu* m_menu;
    QAction* m_guide;
    QAction* m_shortcuts;
    QAction* m_about;
    QActionGroup* m_languages;
    HelpWindow* m_guideWindow;
    HelpWindow* m_shortcutsWindow;
    QMessageBox* m_aboutBox = nullptr;
};
