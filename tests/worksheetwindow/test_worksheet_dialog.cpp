// The dialog "Fiche d'exercices": its preview follows the choices (answers,
// key moments or the picture shown, paper), each worksheet is gathered once
// however often the preview is drawn, and "Enregistrer en PDF" goes through
// the handouts' writer with its messages.
#include "PdfTools.h"
#include "SaveHelpers.h"

#include "worksheet/WorksheetLayout.h"
#include "worksheet/WorksheetPrint.h"
#include "worksheetwindow/WorksheetDialog.h"

#include <QDir>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace worksheet;

namespace {

// A small worksheet whose length depends on the number of moments, so the page count tells which
// of the two sources the preview is showing. 4,25 is its only answer in the table.
Content sheet(const QString& title, int moments)
{
    Content c;
    c.title = title;
    for (int m = 0; m < moments; ++m) {
        Moment moment;
        moment.heading = QStringLiteral("Étape %1").arg(m + 1);
        moment.picture = QImage(2200, 1566, QImage::Format_RGB32);
        moment.picture.fill(Qt::white);
        moment.comment = QStringLiteral("Que lit l'horloge B ?");
        moment.table.headers = {QStringLiteral("Événement"), QStringLiteral("t′")};
        moment.table.answerColumns = {false, true};
        moment.table.rows = {{QStringLiteral("départ"), QStringLiteral("4,25")}};
        c.moments.push_back(moment);
    }
    return c;
}

// The expected count comes from the layout itself, with no regard to the answers: showing them
// must not change the number of pages.
int pagesOf(const Content& content, QPageSize::PageSizeId paper)
{
    return int(WorksheetLayout(content, WorksheetPrint::pageLayout(paper).paintRect(QPageLayout::Point).size())
                   .pages()
                   .size());
}

} // namespace

TEST(WorksheetDialog, PreviewFollowsTheChoicesAndGathersEachWorksheetOnce)
{
    // The counters are captured by reference and raised by the dialog's calls, so they are
    // declared before it and outlive it.
    int gatheredMoments = 0, gatheredShown = 0;
    WorksheetDialog dialog([&] { ++gatheredMoments; return sheet(QStringLiteral("Arrêts"), 4); },
                           [&] { ++gatheredShown; return sheet(QStringLiteral("Affichée"), 1); },
                           QStringLiteral("les arrêts de la leçon"));
    EXPECT_FALSE(dialog.answers()) << "a worksheet for the class by default";
    EXPECT_TRUE(dialog.keyMoments());
    EXPECT_EQ(dialog.paper(), WorksheetPrint::paperFor(QLocale::system()));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // The default paper depends on the machine's locale, so it is fixed before pages are counted.
    dialog.setPaper(QPageSize::A4);
    dialog.preview()->updatePreview();
    EXPECT_EQ(dialog.preview()->pageCount(), pagesOf(sheet({}, 4), QPageSize::A4));

    // Each change is followed by a forced redraw, so a dialog that gathered its content on drawing
    // would raise the counters here.
    dialog.setAnswers(true);
    dialog.preview()->updatePreview();
    dialog.setKeyMoments(false);
    dialog.preview()->updatePreview();
    EXPECT_EQ(dialog.preview()->pageCount(), pagesOf(sheet({}, 1), QPageSize::A4));
    // Going back to a choice already seen must use the worksheet kept from the first time, while
    // the paper changes as well.
    dialog.setKeyMoments(true);
    dialog.setPaper(QPageSize::Letter);
    dialog.preview()->updatePreview();
    EXPECT_EQ(dialog.printer()->pageLayout().pageSize().id(), QPageSize::Letter);
    EXPECT_EQ(gatheredMoments, 1);
    EXPECT_EQ(gatheredShown, 1);
}

TEST(WorksheetDialog, SavesAPdfOrSaysWhyNot)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    WorksheetDialog dialog([] { return sheet(QStringLiteral("Arrêts"), 2); }, [] { return sheet({}, 1); },
                           QStringLiteral("les arrêts de la leçon"));
    // Without this the answer 4,25 would be left blank and could not be found in the saved text.
    dialog.setAnswers(true);
    const QString path = dir.filePath(QStringLiteral("fiche.pdf"));
    // An empty string means success; otherwise the returned text is the message for the user.
    EXPECT_EQ(dialog.savePdf(path), QString());
    const QString text = pdf::text(path);
    EXPECT_TRUE(text.contains(QStringLiteral("Arrêts")));
    EXPECT_TRUE(text.contains(QStringLiteral("4,25")));

    // The folder "absent" is never created, so the save must fail with a message and leave no file
    // behind.
    const QString missing = dir.filePath(QStringLiteral("absent/fiche.pdf"));
    EXPECT_TRUE(dialog.savePdf(missing).contains(QStringLiteral("n'existe pas")));
    EXPECT_FALSE(QFile::exists(missing));
}
