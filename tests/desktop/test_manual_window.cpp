// The user manual: its pages as the program reads them, and the window
// Aide › Manuel shows them in, with its contents, its search field and its
// links, in French and in English.
#include "LanguageScope.h"

#include "desktop/HelpMenu.h"
#include "desktop/HelpWindow.h"
#include "desktop/ManualPages.h"
#include "desktop/ManualWindow.h"
#include "i18n/Language.h"
#include "labwindow/LaboratoryMenu.h"
#include "labwindow/LaboratoryWindow.h"
#include "shell/MainForm.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <string>

namespace {

std::string s(const QString& text) { return text.toStdString(); }

QStringList filesOf(const ManualPages& pages)
{
    QStringList files;
    for (const ManualPages::Page& page : pages.pages())
        files << page.file;
    return files;
}

QStringList foundFiles(const QListWidget* results)
{
    QStringList files;
    for (int i = 0; i < results->count(); ++i)
        files << results->item(i)->data(Qt::UserRole).toString();
    return files;
}

// The heading the browser's cursor is in.
QString headingAtCursor(const QTextBrowser* browser)
{
    const QTextBlock block = browser->textCursor().block();
    return block.blockFormat().headingLevel() > 0 ? block.text() : QString();
}

} // namespace

// The two manuals are built into the program page for page: the same files
// in the order of the index, each with a title and as many sections as its
// translation (a section forgotten in one language shows here).
TEST(ManualPages, BothLanguagesHaveTheSamePagesInTheIndexOrder)
{
    const ManualPages fr(QStringLiteral("fr"));
    const ManualPages en(QStringLiteral("en"));
    ASSERT_GE(fr.pages().size(), 10);
    EXPECT_EQ(filesOf(fr), filesOf(en));
    EXPECT_EQ(fr.pages().first().file, QStringLiteral("index.md"));
    EXPECT_EQ(s(fr.pages().first().title), "Manuel de KESTRAVO");
    EXPECT_EQ(s(en.pages().first().title), "KESTRAVO manual");
    EXPECT_EQ(fr.pages().at(1).file, QStringLiteral("lessons.md")) << "the index's first link comes next";
    for (int i = 0; i < fr.pages().size() && i < en.pages().size(); ++i) {
        const ManualPages::Page& f = fr.pages().at(i);
        const ManualPages::Page& e = en.pages().at(i);
        SCOPED_TRACE(s(f.file));
        EXPECT_NE(f.title, f.file) << "a page without a \"# \" title";
        EXPECT_EQ(f.sections.size(), e.sections.size());
    }
    // Rendered as the window renders them, every page shows its title and
    // sections as headings (raw HTML, such as a word in angle brackets,
    // would swallow them).
    for (const ManualPages* manual : {&fr, &en}) {
        for (const ManualPages::Page& page : manual->pages()) {
            SCOPED_TRACE(s(manual->language() + QLatin1Char('/') + page.file));
            QTextDocument document;
            document.setMarkdown(page.markdown);
            QStringList headings;
            for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
                if (block.blockFormat().headingLevel() > 0)
                    headings << block.text();
            QStringList expected{page.title};
            for (const ManualPages::Section& section : page.sections)
                expected << section.heading;
            EXPECT_EQ(headings, expected);
        }
    }
    EXPECT_TRUE(ManualPages(QStringLiteral("xx")).pages().isEmpty());
}

TEST(ManualPages, FindsAWordWhateverItsCaseAndAccents)
{
    const ManualPages fr(QStringLiteral("fr"));
    struct Case {
        const char* words;
        const char* page; // a page among those found, or null for none
    };
    for (const Case& c : {Case{"galilee", "laboratory.md"}, Case{"GALILÉE", "laboratory.md"},
                          Case{"hyperboles", "diagram.md"}, Case{"trop-grand", "troubleshooting.md"},
                          Case{"fiche réponses", "worksheets.md"}, Case{"zzzqqq", nullptr},
                          Case{"   ", nullptr}}) {
        SCOPED_TRACE(c.words);
        const QList<ManualPages::Hit> hits = fr.find(QString::fromUtf8(c.words));
        if (!c.page) {
            EXPECT_TRUE(hits.isEmpty());
            continue;
        }
        const auto hit = std::find_if(hits.begin(), hits.end(),
                                      [&](const ManualPages::Hit& h) { return h.file == QLatin1String(c.page); });
        ASSERT_NE(hit, hits.end());
        EXPECT_GT(hit->count, 0);
        EXPECT_FALSE(hit->excerpt.isEmpty());
        EXPECT_FALSE(hit->excerpt.contains(QLatin1Char('`'))) << s(hit->excerpt);
        for (int i = 1; i < hits.size(); ++i)
            EXPECT_GE(hits.at(i - 1).count, hits.at(i).count) << "most occurrences first";
    }
    EXPECT_EQ(s(ManualPages::anchor(QStringLiteral("Einstein / Galilée"))), "einstein--galilée");
    EXPECT_EQ(s(ManualPages::anchor(QStringLiteral("Un fichier qui ne s'ouvre pas"))), "un-fichier-qui-ne-souvre-pas");
}

// Aide › Manuel opens the manual in the chosen language with its contents;
// the search field lists the pages that hold a word, Return opens the first
// with the word marked, and a change of language shows the same page in the
// other language.
TEST(ManualWindow, OpensInEachLanguageShowsItsContentsAndFindsAWord)
{
    LanguageScope scope;
    struct Case {
        const char* code;
        const char* title;
        const char* word;
    };
    for (const Case& c : {Case{"fr", "Manuel de KESTRAVO", "galilee"}, Case{"en", "KESTRAVO manual", "galileo"}}) {
        SCOPED_TRACE(c.code);
        Language::instance().apply(QString::fromLatin1(c.code));
        MainForm main;
        main.Show();
        main.help->manualAction()->trigger();
        ManualWindow* window = main.help->manualWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        EXPECT_FALSE(window->isModal());
        EXPECT_EQ(window->currentFile(), QStringLiteral("index.md"));
        EXPECT_TRUE(window->browser()->toPlainText().startsWith(QString::fromUtf8(c.title)))
            << s(window->browser()->toPlainText().left(80));

        // The contents: every page, its sections below it.
        QTreeWidget* contents = window->contents();
        ASSERT_EQ(contents->topLevelItemCount(), window->pages().pages().size());
        EXPECT_EQ(s(contents->topLevelItem(0)->text(0)), c.title);
        QTreeWidgetItem* lab = nullptr;
        for (int i = 0; i < contents->topLevelItemCount(); ++i)
            if (contents->topLevelItem(i)->data(0, Qt::UserRole).toString() == QStringLiteral("laboratory.md"))
                lab = contents->topLevelItem(i);
        ASSERT_NE(lab, nullptr);
        ASSERT_GE(lab->childCount(), 5);
        // A section of the contents opens its page at its heading.
        emit contents->itemActivated(lab->child(2), 0);
        EXPECT_EQ(window->currentFile(), QStringLiteral("laboratory.md"));
        EXPECT_EQ(headingAtCursor(window->browser()), lab->child(2)->text(0));

        // A word typed in the search field (without its accent in French).
        QTest::keyClicks(window->searchField(), QString::fromUtf8(c.word));
        ASSERT_TRUE(window->results()->isVisible());
        const QStringList found = foundFiles(window->results());
        EXPECT_TRUE(found.contains(QStringLiteral("laboratory.md"))) << s(found.join(QLatin1Char(',')));
        EXPECT_FALSE(found.contains(QStringLiteral("settings.md"))) << "only pages that hold the word";
        emit contents->itemActivated(contents->topLevelItem(0), 0);
        QTest::keyClick(window->searchField(), Qt::Key_Return);
        EXPECT_EQ(window->currentFile(), found.first());
        const QList<QTextEdit::ExtraSelection> marks = window->browser()->extraSelections();
        ASSERT_FALSE(marks.isEmpty()) << "the word is marked in the page";
        for (const QTextEdit::ExtraSelection& mark : marks)
            EXPECT_EQ(ManualPages::folded(mark.cursor.selectedText()), ManualPages::folded(QString::fromUtf8(c.word)));
        EXPECT_EQ(window->browser()->textCursor().selectedText(), marks.first().cursor.selectedText());

        // A word no page holds says so.
        window->searchField()->setText(QStringLiteral("zzzqqq"));
        EXPECT_EQ(window->results()->count(), 0);
        EXPECT_TRUE(window->browser()->extraSelections().isEmpty());
        window->searchField()->clear();
        EXPECT_FALSE(window->results()->isVisible());

        // Switched while open, the same page in the other language.
        window->showPage(QStringLiteral("settings.md"));
        const QString before = window->browser()->toPlainText();
        main.help->languageAction(QString::fromLatin1(c.code) == QLatin1String("fr") ? QStringLiteral("en")
                                                                                     : QStringLiteral("fr"))
            ->trigger();
        EXPECT_EQ(window->currentFile(), QStringLiteral("settings.md"));
        EXPECT_NE(window->browser()->toPlainText(), before);
        EXPECT_TRUE(window->browser()->toPlainText().contains(QStringLiteral("kestravo.conf")));
        EXPECT_NE(s(contents->topLevelItem(0)->text(0)), c.title);

        QApplication::setActiveWindow(window);
        QTest::keyClick(window->searchField(), Qt::Key_Escape);
        EXPECT_FALSE(window->isVisible());
        main.form.SetVisible(false);
    }
}

// A link between pages opens the page at the heading it names; the lesson
// guide's and the keys page's links lead into the manual; in the
// laboratory, where no lesson guide applies, F1 opens the manual's page on it.
TEST(ManualWindow, LinksAndTheOtherHelpWindowsLeadIntoIt)
{
    LanguageScope scope;
    Language::instance().apply(QStringLiteral("en"));
    MainForm main;
    main.Show();
    ManualWindow* window = main.help->manualWindow();
    window->open(QStringLiteral("index.md"));
    emit window->browser()->anchorClicked(QUrl(QStringLiteral("troubleshooting.md#a-file-that-will-not-open")));
    EXPECT_EQ(window->currentFile(), QStringLiteral("troubleshooting.md"));
    EXPECT_EQ(s(headingAtCursor(window->browser())), "A file that will not open");
    emit window->browser()->anchorClicked(QUrl(QStringLiteral("no-such-page.md")));
    EXPECT_EQ(window->currentFile(), QStringLiteral("index.md")) << "an unknown page shows the index";
    window->close();

    main.help->showShortcuts();
    EXPECT_TRUE(main.help->shortcutsWindow()->browser()->toHtml().contains(QStringLiteral("keyboard.md")));
    emit main.help->shortcutsWindow()->browser()->anchorClicked(QUrl(QStringLiteral("keyboard.md")));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->currentFile(), QStringLiteral("keyboard.md"));
    window->close();
    main.help->showGuide();
    EXPECT_TRUE(main.help->guideWindow()->browser()->toHtml().contains(QStringLiteral("index.md")));

    main.laboratoryMenu->newAction()->trigger();
    LaboratoryWindow* lab = LaboratoryWindow::of(main.form.window());
    ASSERT_NE(lab, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(lab));
    QApplication::setActiveWindow(lab);
    QTest::keyClick(lab, Qt::Key_F1);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->currentFile(), QStringLiteral("laboratory.md"));
    window->close();
    lab->close();
    main.form.SetVisible(false);
}
