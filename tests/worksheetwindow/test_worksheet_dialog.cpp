// The dialog "Fiche d'exercices": its preview follows the choices (the key,
// key moments or the picture shown, decimals, paper) and draws only the
// pages in view, each worksheet is gathered once however often the preview
// is drawn, the choices outlive the
// dialog, the events ticked make the key moments, it fits the screen with
// its buttons in view, and "Enregistrer en PDF / HTML" go through the
// handouts' writer with its messages.
#include "PdfTools.h"
#include "SaveHelpers.h"

#include "worksheet/WorksheetLayout.h"
#include "worksheet/WorksheetPrint.h"
#include "worksheetwindow/WorksheetChoices.h"
#include "worksheetwindow/WorksheetDialog.h"
#include "worksheetwindow/WorksheetPreview.h"

#include <QAction>
#include <QDir>
#include <QListWidget>
#include <QScrollBar>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace worksheet;

namespace {

Content sheet(const QString& title, int moments)
{
    Content c;
    c.title = title;
    c.language = QStringLiteral("fr");
    for (int m = 0; m < moments; ++m) {
        Moment moment;
        moment.heading = QStringLiteral("Étape %1").arg(m + 1);
        moment.picture = QImage(2200, 1566, QImage::Format_RGB32);
        moment.picture.fill(Qt::white);
        moment.comment = QStringLiteral("Que lit l'horloge B ?");
        c.moments.push_back(moment);
    }
    c.table.headers = {QStringLiteral("Événement"), QStringLiteral("t′")};
    c.table.answerColumns = {false, true};
    c.table.rows = {{QStringLiteral("départ"), QStringLiteral("4,256789")}};
    return c;
}

int pagesOf(const Content& content, QPageSize::PageSizeId paper, bool answers = false)
{
    Options options;
    options.answers = answers;
    return int(WorksheetLayout(content, WorksheetPrint::pageLayout(paper).paintRect(QPageLayout::Point).size(), options)
                   .pages()
                   .size());
}

} // namespace

TEST(WorksheetDialog, PreviewFollowsTheChoicesAndGathersEachWorksheetOnce)
{
    int gatheredMoments = 0, gatheredShown = 0;
    WorksheetChoices choices;
    WorksheetDialog dialog([&] { ++gatheredMoments; return sheet(QStringLiteral("Arrêts"), 4); },
                           [&] { ++gatheredShown; return sheet(QStringLiteral("Affichée"), 1); },
                           QStringLiteral("les arrêts de la leçon"), nullptr, &choices);
    EXPECT_FALSE(dialog.answers()) << "a worksheet for the class by default";
    EXPECT_TRUE(dialog.keyMoments());
    EXPECT_EQ(dialog.options().decimals, 2);
    EXPECT_TRUE(dialog.options().inkSaving);
    EXPECT_FALSE(dialog.options().fractions);
    EXPECT_EQ(dialog.paper(), WorksheetPrint::paperFor(QLocale::system()));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.setPaper(QPageSize::A4);
    EXPECT_EQ(dialog.preview()->pageCount(), pagesOf(sheet({}, 4), QPageSize::A4));

    dialog.setAnswers(true);
    EXPECT_EQ(dialog.preview()->pageCount(), pagesOf(sheet({}, 4), QPageSize::A4, true));
    EXPECT_EQ(dialog.preview()->pageCount(), pagesOf(sheet({}, 4), QPageSize::A4) + 1) << "the key's page";
    dialog.setKeyMoments(false);
    EXPECT_EQ(dialog.preview()->pageCount(), pagesOf(sheet({}, 1), QPageSize::A4, true));
    dialog.setKeyMoments(true);
    dialog.setPaper(QPageSize::Letter);
    dialog.setDecimals(4);
    dialog.setFractions(true);
    dialog.setInkSaving(false);
    EXPECT_EQ(dialog.printer()->pageLayout().pageSize().id(), QPageSize::Letter);
    EXPECT_EQ(gatheredMoments, 1);
    EXPECT_EQ(gatheredShown, 1);

    // The choices outlive the dialog: the next opens with them.
    EXPECT_TRUE(choices.answers()->isChecked());
    EXPECT_EQ(choices.decimalCount(), 4);
    EXPECT_TRUE(choices.fractions()->isChecked());
    EXPECT_FALSE(choices.inkSaving()->isChecked());
    EXPECT_EQ(choices.paperSize(), QPageSize::Letter);
    WorksheetDialog next([] { return sheet({}, 1); }, [] { return sheet({}, 1); }, QStringLiteral("les arrêts"),
                         nullptr, &choices);
    EXPECT_TRUE(next.answers());
    EXPECT_EQ(next.paper(), QPageSize::Letter);
    const Options options = next.options();
    EXPECT_EQ(options.decimals, 4);
    EXPECT_TRUE(options.fractions);
    EXPECT_FALSE(options.inkSaving);
}

// The events ticked are the key moments, gathered again when the ticks
// change; no more than the sheet takes can be ticked.
TEST(WorksheetDialog, EventsTickedAreTheKeyMoments)
{
    std::vector<std::vector<int>> asked;
    WorksheetChoices choices;
    WorksheetDialog dialog([] { return sheet({}, 1); }, [] { return sheet({}, 1); },
                           QStringLiteral("les événements cochés :"), nullptr, &choices);
    dialog.offerEvents({QStringLiteral("départ"), QStringLiteral("réception 1"), QStringLiteral("arrivée"),
                        QStringLiteral("réception 2")},
                       {0, 2}, 3, [&](const std::vector<int>& rows) {
                           asked.push_back(rows);
                           return sheet(QStringLiteral("Fiche"), int(rows.size()));
                       });
    QListWidget* list = dialog.eventList();
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(dialog.chosenEvents(), (std::vector<int>{0, 2}));
    EXPECT_EQ(dialog.content().moments.size(), 2u);
    list->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(dialog.content().moments.size(), 3u);
    list->item(3)->setCheckState(Qt::Checked);
    EXPECT_EQ(list->item(3)->checkState(), Qt::Unchecked) << "three at most";
    EXPECT_EQ(dialog.content().moments.size(), 3u);
    ASSERT_EQ(asked.size(), 2u) << "gathered once for each choice of events";
    EXPECT_EQ(asked[1], (std::vector<int>{0, 1, 2}));
}

// On the screen it opens on (the offscreen platform's), the whole dialog
// and its four buttons in view, the preview taking what is left; and on the
// screens it is made for, 1024x768 and 1366x768 less a panel, it opens
// inside them, never below its least size.
TEST(WorksheetDialog, FitsTheScreenWithItsButtonsInView)
{
    WorksheetChoices choices;
    WorksheetDialog dialog([] { return sheet({}, 4); }, [] { return sheet({}, 1); }, QStringLiteral("les arrêts"),
                           nullptr, &choices);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QRect screen = dialog.screen()->availableGeometry();
    EXPECT_LE(dialog.width(), screen.width());
    EXPECT_LE(dialog.height(), screen.height());
    EXPECT_LE(dialog.minimumSizeHint().width(), 1024);
    EXPECT_LE(dialog.minimumSizeHint().height(), 700);
    for (QPushButton* button : {dialog.printButton(), dialog.pdfButton(), dialog.htmlButton(), dialog.closeButton()}) {
        SCOPED_TRACE(button->text().toStdString());
        EXPECT_TRUE(button->isVisible());
        const QRect onScreen(button->mapToGlobal(QPoint()), button->size());
        EXPECT_TRUE(screen.contains(onScreen)) << onScreen.x() << "," << onScreen.y();
        EXPECT_NE(button->focusPolicy() & Qt::TabFocus, 0);
    }
    EXPECT_GT(dialog.preview()->height(), 200);

    const QSize least = dialog.minimumSizeHint();
    for (const QSize& free : {QSize(1024, 768 - 28), QSize(1366, 768 - 28), QSize(1024, 768)}) {
        SCOPED_TRACE(free.width());
        const QSize opened = WorksheetDialog::fittedSize(free, least);
        EXPECT_LE(opened.width(), free.width() - 40);
        EXPECT_LE(opened.height(), free.height() - 60) << "room for the title bar";
        EXPECT_GE(opened.width(), least.width());
        EXPECT_GE(opened.height(), least.height());
    }
}

// Only the pages in view are drawn: the first at the top, the last once
// scrolled to the end, never all of a long sheet at once.
TEST(WorksheetDialog, ThePreviewDrawsOnlyThePagesInView)
{
    WorksheetChoices choices;
    WorksheetDialog dialog([] { return sheet(QStringLiteral("Longue"), 20); }, [] { return sheet({}, 1); },
                           QStringLiteral("les arrêts"), nullptr, &choices);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    WorksheetPreview* preview = dialog.preview();
    const int pages = preview->pageCount();
    ASSERT_GE(pages, 5);
    dialog.grab(); // what is on screen, drawn now
    ASSERT_FALSE(preview->pagesDrawn().empty());
    EXPECT_EQ(*preview->pagesDrawn().begin(), 0);
    EXPECT_LT(int(preview->pagesDrawn().size()), pages);
    EXPECT_FALSE(preview->pagesDrawn().count(pages - 1));
    preview->verticalScrollBar()->setValue(preview->verticalScrollBar()->maximum());
    dialog.grab();
    EXPECT_TRUE(preview->pagesDrawn().count(pages - 1)) << "the last page once in view";
    EXPECT_LT(int(preview->pagesDrawn().size()), pages);
}

TEST(WorksheetDialog, SavesAPdfOrHtmlOrSaysWhyNot)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    WorksheetChoices choices;
    WorksheetDialog dialog([] { return sheet(QStringLiteral("Arrêts"), 2); }, [] { return sheet({}, 1); },
                           QStringLiteral("les arrêts de la leçon"), nullptr, &choices);
    dialog.setAnswers(true);
    const QString path = dir.filePath(QStringLiteral("fiche.pdf"));
    EXPECT_EQ(dialog.save(path), QString());
    const QString text = pdf::text(path);
    EXPECT_TRUE(text.contains(QStringLiteral("Arrêts")));
    EXPECT_TRUE(text.contains(QStringLiteral("4,26"))) << "two decimals";
    EXPECT_FALSE(text.contains(QStringLiteral("4,256")));

    const QString html = dir.filePath(QStringLiteral("fiche.html"));
    EXPECT_EQ(dialog.save(html), QString());
    const QByteArray page = saving::contents(html);
    EXPECT_TRUE(page.startsWith("<!DOCTYPE html>"));
    EXPECT_TRUE(page.contains("<td>4,26</td>"));

    const QString missing = dir.filePath(QStringLiteral("absent/fiche.pdf"));
    EXPECT_TRUE(dialog.save(missing).contains(QStringLiteral("n'existe pas")));
    EXPECT_FALSE(QFile::exists(missing));
}
