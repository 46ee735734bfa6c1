// The "Aide" menu: the lesson guide on F1, the list of keys, the choice of
// language and the "À propos" box.
#include "LanguageScope.h"

#include "desktop/HelpMenu.h"
#include "desktop/HelpWindow.h"
#include "desktop/ShortcutList.h"
#include "i18n/Language.h"
#include "shell/MainForm.h"

#include <QAction>
#include <QFile>
#include <QApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTextBrowser>
#include <QtTest/QTest>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

std::string s(const QString& text) { return text.toStdString(); }

QStringList itemTexts(const QMenu* menu)
{
    QStringList texts;
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            texts << a->text();
    return texts;
}

// Every menu item that has keys, in every menu of the bar.
void forEachKeyedItem(const QMenuBar* bar, const std::function<void(QAction*)>& visit)
{
    std::function<void(const QMenu*)> walk = [&](const QMenu* menu) {
        for (QAction* a : menu->actions()) {
            if (a->menu())
                walk(a->menu());
            else if (!a->shortcuts().isEmpty() && !a->text().isEmpty())
                visit(a);
        }
    };
    for (QAction* top : bar->actions())
        if (top->menu())
            walk(top->menu());
}

} // namespace

TEST(HelpMenu, IsTheLastMenuWithItsFiveItems)
{
    LanguageScope scope;
    Language::instance().apply(QStringLiteral("fr"));
    MainForm main;
    const QList<QAction*> bar = main.form.menuBar()->actions();
    ASSERT_FALSE(bar.isEmpty());
    EXPECT_EQ(bar.last()->menu(), main.help->menu());
    EXPECT_EQ(s(bar.last()->text()), "Ai&de");
    EXPECT_EQ(itemTexts(main.help->menu()),
              (QStringList{"Guide de la leçon", "Manuel", "Raccourcis clavier", "Langue", "À propos de KESTRAVO"}));
    EXPECT_EQ(main.help->guideAction()->shortcut(), QKeySequence(Qt::Key_F1));
}

// F1 opens the guide, which names every lesson of the "Sujets" menu and
// lists the keys; the lesson is not stopped (the window is not modal).
TEST(HelpMenu, F1OpensTheGuideOnEveryLessonAndTheKeys)
{
    LanguageScope scope;
    Language::instance().apply(QStringLiteral("fr"));
    MainForm main;
    main.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.form.window()));
    QTest::keyClick(main.form.window(), Qt::Key_F1);

    HelpWindow* guide = main.help->guideWindow();
    ASSERT_TRUE(guide->isVisible());
    EXPECT_FALSE(guide->isModal());
    EXPECT_EQ(s(guide->windowTitle()), "Guide de la leçon");
    const QString text = guide->browser()->toPlainText();
    for (const QString& lesson : {main.Menu2.Caption(0), main.Menu2.Caption(1), main.Menu2.Caption(2),
                                  main.Menu2.Caption(3), main.Menu3.Caption(0), main.Menu3.Caption(1),
                                  main.Menu3.Caption(2)})
        EXPECT_TRUE(text.contains(lesson)) << s(lesson);
    EXPECT_TRUE(text.contains(QStringLiteral("Pause / Reprendre"))) << "the keys come with the guide";

    // Esc and Ctrl+W close it (the offscreen platform does not hand over
    // activation by itself, a window manager does).
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        main.help->showGuide();
        QApplication::setActiveWindow(guide);
        QTest::keySequence(guide->browser(), key);
        EXPECT_FALSE(guide->isVisible()) << s(key.toString());
    }
    main.form.SetVisible(false);
}

// The list of keys names every menu item that has a key, with its keys in
// the words of the language (French key names from Qt's translation).
TEST(HelpMenu, TheShortcutsPageListsEveryKeyedMenuItemInTheLanguage)
{
    LanguageScope scope;
    for (const char* code : {"fr", "en"}) {
        SCOPED_TRACE(code);
        Language::instance().apply(QString::fromLatin1(code));
        MainForm main;
        main.help->showShortcuts();
        HelpWindow* page = main.help->shortcutsWindow();
        ASSERT_TRUE(page->isVisible());
        const QString text = page->browser()->toPlainText();
        int items = 0;
        forEachKeyedItem(main.form.menuBar(), [&](QAction* item) {
            ++items;
            QString name = item->text().remove(QLatin1Char('&'));
            if (name.endsWith(QChar(0x2026)))
                name.chop(1);
            EXPECT_TRUE(text.contains(name)) << s(name);
            for (const QKeySequence& key : item->shortcuts())
                EXPECT_TRUE(text.contains(key.toString(QKeySequence::NativeText))) << s(name);
        });
        EXPECT_GE(items, 10);
        EXPECT_TRUE(text.contains(QStringLiteral("F1")));
        EXPECT_TRUE(text.contains(QStringLiteral("F10")));
        if (QString::fromLatin1(code) == QLatin1String("fr")) {
            EXPECT_FALSE(text.contains(QStringLiteral("Espace"))) << "Space presses the focused button, it is no menu key";
            EXPECT_TRUE(text.contains(QStringLiteral("Droite")));
            EXPECT_TRUE(text.contains(QStringLiteral("Appuyer sur le bouton qui a le focus")));
        } else {
            // As a key name: "Spacetime diagram" is a menu item.
            EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("\\bSpace\\b"))));
            EXPECT_TRUE(text.contains(QStringLiteral("Press the button that has the focus")));
        }
        page->close();
    }
}

// The manual page lists, row for row, the keys of the real actions as the
// keys page does (in English, key names as Qt writes them), and the guide
// carries the keys page itself. On a difference the test prints the block
// to paste. (The user manual's tables: tests/desktop/test_documentation.cpp.)
TEST(HelpMenu, TheManPageAndTheGuideListTheKeysOfTheActions)
{
    LanguageScope scope;
    Language::instance().apply(QStringLiteral("en"));
    MainForm main;
    const QList<ShortcutList::Row> rows =
        ShortcutList::rows(main.form.menuBar(), main.form.window(), QKeySequence::PortableText);
    ASSERT_GE(rows.size(), 20);

    const auto manText = [](QString text) {
        return text.replace(QLatin1Char('\\'), QStringLiteral("\\e")).replace(QLatin1Char('-'), QStringLiteral("\\-"));
    };
    QString man;
    for (const ShortcutList::Row& row : rows) {
        man += QStringLiteral(".TP\n.B %1\n%2\n").arg(manText(row.keys), manText(row.what));
    }
    const auto read = [](const char* path) {
        QFile file(QString::fromUtf8(KESTRAVO_SOURCE_DIR "/") + QString::fromUtf8(path));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
        return QString::fromUtf8(file.readAll());
    };
    const QString manual = read("resources/man/kestravo.1");
    EXPECT_TRUE(manual.contains(QStringLiteral(".SH KEYS\n") + man))
        << "resources/man/kestravo.1, section KEYS, should read:\n" << s(man);
    // Space presses the focused button: nothing may say it pauses.
    for (const QString& text : {manual, read("docs/manual/en/keyboard.md"), read("README.md")})
        EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("paus\\w* \\w* *\\(Space\\)"))));

    EXPECT_TRUE(main.help->guidePage().contains(main.help->shortcutsPage())) << "the guide lists the same keys";
    for (const char* key : {"Ctrl+D", "F11", "F5", "Home", "End", "PgUp", "PgDown", "Ctrl+Q", "Esc"})
        EXPECT_TRUE(std::any_of(rows.begin(), rows.end(),
                                [key](const ShortcutList::Row& r) {
                                    return r.keys.split(QStringLiteral(" or ")).contains(QString::fromLatin1(key));
                                }))
            << key << " is a key of the actions";
}

TEST(HelpMenu, AboutGivesVersionLicenceAndCreditsWithoutBlocking)
{
    LanguageScope scope;
    Language::instance().apply(QStringLiteral("fr"));
    MainForm main;
    main.help->aboutAction()->trigger();
    QMessageBox* box = main.help->aboutBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->windowModality(), Qt::NonModal);
    EXPECT_EQ(s(box->windowTitle()), "À propos de KESTRAVO");
    const QString text = box->text();
    EXPECT_TRUE(text.contains(QStringLiteral("KESTRAVO " KESTRAVO_TEST_VERSION))) << s(text);
    EXPECT_TRUE(text.contains(QStringLiteral("GPL-3.0-or-later")));
    EXPECT_TRUE(text.contains(QStringLiteral("Crédits")));

    // Switched while open, it reads in the new language.
    main.help->languageAction(QStringLiteral("en"))->trigger();
    EXPECT_TRUE(box->text().contains(QStringLiteral("Free software"))) << s(box->text());
    EXPECT_EQ(s(box->windowTitle()), "About KESTRAVO");
    box->close();
}
