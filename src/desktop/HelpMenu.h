#pragma once
// The "Aide" menu of the main window: the lesson guide (F1), the user
// manual, the list of keys, the choice of language and the "À propos" box.
// The guide, the manual and the keys open in windows of their own that do
// not stop the lesson; the guide and the keys link into the manual, and the
// other windows open it through platform's ManualLink.

#include <QObject>
#include <QString>

class HelpWindow;
class ManualWindow;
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
    QAction* manualAction() const { return m_manual; }
    QAction* shortcutsAction() const { return m_shortcuts; }
    QAction* aboutAction() const { return m_about; }
    // The item of the "Langue" submenu for a language code ("fr", "en").
    QAction* languageAction(const QString& code) const;

    void showGuide();
    void showShortcuts();
    // Opens the manual at `page` ("laboratory.md", "keyboard.md#...").
    void showManual(const QString& page = QStringLiteral("index.md"));
    void showAbout();

    HelpWindow* guideWindow() const { return m_guideWindow; }
    HelpWindow* shortcutsWindow() const { return m_shortcutsWindow; }
    ManualWindow* manualWindow() const { return m_manualWindow; }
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
    QAction* m_manual;
    QAction* m_shortcuts;
    QAction* m_about;
    QActionGroup* m_languages;
    HelpWindow* m_guideWindow;
    HelpWindow* m_shortcutsWindow;
    ManualWindow* m_manualWindow;
    QMessageBox* m_aboutBox = nullptr;
};
