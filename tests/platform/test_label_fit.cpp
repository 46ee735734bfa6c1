// Fixed-size labels keep all of their text inside: the free fonts set their
// lines further apart than the design fonts, so a long caption takes a
// slightly smaller size rather than losing its last lines. The introduction's
// text keeps its size and scrolls instead.
#include "shell/ClassroomMenus.h"
#include "shell/MainForm.h"
#include "texts/Comments.h"

#include <QFontMetrics>
#include <QLabel>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace {

int neededHeight(const QLabel* w)
{
    const int frame = 2 * w->frameWidth();
    return QFontMetrics(w->font())
        .boundingRect(QRect(0, 0, w->width() - frame, 0), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, w->text())
        .height();
}

} // namespace

TEST(LabelFit, LongTextsStayInsideTheirLabel)
{
    MainForm main;
    main.Menu1.Click(0);
    EXPECT_EQ(main.frmIntroduction.txtIntro->font().pixelSize(), 16) << "the introduction scrolls, never shrinks";

    const Comments comments;
    const QLabel* panel = main.lblComments.widget();
    for (double zoom : {1.0, 1.318, 2.0}) {
        main.classroom->setZoom(zoom);
        for (const QString& text : {comments.Title4(), comments.Title7(), comments.Title8()}) {
            main.lblComments.SetCaption(text);
            EXPECT_LE(neededHeight(panel), panel->height() - 2 * panel->frameWidth())
                << "zoom " << zoom << ": " << text.left(30).toStdString();
        }
    }
}

TEST(LabelFit, ShortTextsKeepTheDesignSize)
{
    MainForm main;
    main.lblComments.SetCaption(QStringLiteral("Une ligne."));
    EXPECT_EQ(main.lblComments.widget()->font().pixelSize(), 16) << "12 points at 96 per inch";
}
