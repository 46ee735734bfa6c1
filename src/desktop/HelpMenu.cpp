/*
 * Builds the help menu inside the given menu bar and answers its commands. The two page windows
 * are made along with the menu, the about box at its first showing. Page text is composed anew at
 * each call, and showing a page and refreshing it go through the same page methods. A language
 * picked in the submenu goes to the shared Language object, whose changed signal leads back here
 * to update the check marks, both pages and the box.
 */
#include "desktop/HelpMenu.h"

#include "desktop/HelpWindow.h"
#include "desktop/ShortcutList.h"
#include "i18n/Language.h"
#include "texts/LessonGuide.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

#ifndef KESTRAVO_VERSION
// Used when the build defines no version, and shown only if the application has none set.
#define KESTRAVO_VERSION "0"
#endif

HelpMenu::HelpMenu(QMainWindow* window, QMenuBar* bar)
    : m_window(window)
    , m_bar(bar)
    , m_menu(bar->addMenu(tr("Ai&de")))
    , m_guide(m_menu->addAction(tr("Guide de la leçon")))
    , m_shortcuts(m_menu->addAction(tr("Raccourcis clavier")))
    , m_about(nullptr)
    , m_languages(new QActionGroup(this))
    , m_guideWindow(new HelpWindow(window))
    , m_shortcutsWindow(new HelpWindow(window))
{
    m_guide->setShortcut(QKeySequence::HelpContents);
    connect(m_guide, &QAction::triggered, this, &HelpMenu::showGuide);
    connect(m_shortcuts, &QAction::triggered, this, &HelpMenu::showShortcuts);

    m_menu->addSeparator();
    // Each language is named in itself, so anyone can find their own.
    QMenu* languages = m_menu->addMenu(tr("Langue"));
    for (const QString& code : Language::codes()) {
        QAction* item = languages->addAction(Language::nativeName(code));
        item->setCheckable(true);
        // languageAction() and showLanguage() find an item by this code. The group is exclusive,
        // as QActionGroup is by default, so checking one item unchecks the others.
        item->setData(code);
        m_languages->addAction(item);
        // A user's command emits triggered() but setChecked() does not, so showLanguage() can move
        // the check mark without choosing a language again. The code is captured by value because
        // the loop's reference is gone when the item is used.
        connect(item, &QAction::triggered, this, [code] { Language::instance().choose(code); });
    }
    m_menu->addSeparator();
    m_about = m_menu->addAction(tr("À propos de KESTRAVO"));
    connect(m_about, &QAction::triggered, this, &HelpMenu::showAbout);

    // The open help pages are rebuilt in the new language.
    connect(&Language::instance(), &Language::changed, this, [this] {
        showLanguage();
        // setPage() rather than showPage(), so a closed help window takes the new text without
        // opening.
        m_guideWindow->setPage(m_guide->text(), guidePage());
        m_shortcutsWindow->setPage(m_shortcuts->text(), shortcutsPage());
        if (m_aboutBox)
            m_aboutBox->setText(aboutText());
    });
    showLanguage();
}

HelpMenu::~HelpMenu() = default; // the windows belong to the main window

QAction* HelpMenu::languageAction(const QString& code) const
{
    for (QAction* item : m_languages->actions()) {
        if (item->data().toString() == code)
            return item;
    }
    return nullptr;
}

void HelpMenu::showLanguage()
{
    const QString current = Language::instance().current();
    for (QAction* item : m_languages->actions())
        item->setChecked(item->data().toString() == current);
}

QString HelpMenu::shortcutsPage() const
{
    return ShortcutList::html(m_bar, m_window);
}

QString HelpMenu::guidePage() const
{
    return LessonGuide::html(shortcutsPage());
}

void HelpMenu::showGuide()
{
    m_guideWindow->showPage(m_guide->text(), guidePage());
}

void HelpMenu::showShortcuts()
{
    m_shortcutsWindow->showPage(m_shortcuts->text(), shortcutsPage());
}

// Not modal, like the other help windows: a lesson keeps playing behind it.
void HelpMenu::showAbout()
{
    // Closing the box only hides it, so the same one serves later calls; the main window owns it
    // as its parent.
    if (!m_aboutBox) {
        m_aboutBox = new QMessageBox(m_window);
        m_aboutBox->setIcon(QMessageBox::NoIcon);
        m_aboutBox->setIconPixmap(QGuiApplication::windowIcon().pixmap(64, 64));
        m_aboutBox->setStandardButtons(QMessageBox::Close);
        m_aboutBox->setWindowModality(Qt::NonModal);
        m_aboutBox->setTextFormat(Qt::RichText);
    }
    m_aboutBox->setWindowTitle(m_about->text());
    m_aboutBox->setText(aboutText());
    m_aboutBox->show();
    m_aboutBox->raise();
    m_aboutBox->activateWindow();
}

QString HelpMenu::aboutText()
{
    QString version = QCoreApplication::applicationVersion();
    if (version.isEmpty())
        version = QStringLiteral(KESTRAVO_VERSION);
    // Each arg() applies to its own piece of text, not to the joined page. Translated texts are
    // escaped and the tags kept outside them, so an ampersand in a translation shows as typed.
    return QStringLiteral("<h3>KESTRAVO %1</h3>").arg(version.toHtmlEscaped())
        + QStringLiteral("<p>") + tr("Leçons animées de relativité restreinte : vitesse relative, "
                                     "longueur d'un corps en mouvement, dilatation du temps et "
                                     "simultanéité.").toHtmlEscaped() + QStringLiteral("</p>")
        + QStringLiteral("<p>") + tr("Logiciel libre, distribué sous la licence publique générale GNU, "
                                     "version 3 ou ultérieure (GPL-3.0-or-later), sans aucune garantie.")
                                      .toHtmlEscaped() + QStringLiteral("</p>")
        + QStringLiteral("<p>") + tr("Crédits : les auteurs de KESTRAVO. Polices Liberation Sans et "
                                     "URW P052. Construit avec Qt %1.").arg(QString::fromLatin1(qVersion()))
                                      .toHtmlEscaped() + QStringLiteral("</p>");
}
