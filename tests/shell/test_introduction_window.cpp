// The introduction window as a reader uses it: the text where the design puts
// it, in its font; scrolling to its end when the window is small; larger and
// smaller with Ctrl + and Ctrl −; closed with Esc and Ctrl+W; and a clean name
// for screen readers.
#include "shell/Introduction.h"
#include "shell/MainForm.h"

#include <QApplication>
#include <QMainWindow>
#include <QWheelEvent>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace {

std::string s(const QString& text) { return text.toStdString(); }

IntroductionForm& open(MainForm& m)
{
    m.Menu1.Click(0);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(m.frmIntroduction.form.window()));
    return m.frmIntroduction;
}

} // namespace

TEST(IntroductionWindow, ShowsTheTextWhereAndHowTheDesignSays)
{
    MainForm m;
    IntroductionForm& intro = open(m);
    EXPECT_EQ(intro.Text(), Introduction().TextIntro());
    // 120 twips from the left and top, 10335 x 6975 twips, in Book Antiqua's
    // stand-in, 12 points bold.
    EXPECT_EQ(intro.txtIntro->geometry(), QRect(8, 8, 689, 465));
    EXPECT_EQ(intro.txtIntro->font().pixelSize(), 16);
    EXPECT_TRUE(intro.txtIntro->font().bold());
    EXPECT_TRUE(intro.txtIntro->isReadOnly());

    EXPECT_FALSE(intro.txtIntro->accessibleName().contains(QLatin1Char('\r')));
    EXPECT_FALSE(intro.txtIntro->accessibleName().contains(QLatin1Char('\n')));
    EXPECT_EQ(intro.txtIntro->accessibleName(), QString::fromUtf8("Relativité restreinte"));
    intro.form.window()->close();
}

TEST(IntroductionWindow, ScrollsWhenTheWindowIsSmall)
{
    MainForm m;
    IntroductionForm& intro = open(m);
    intro.form.window()->resize(400, 200);
    QTest::qWait(0);
    EXPECT_LT(intro.txtIntro->geometry().right(), 400) << "the text follows the window";
    QScrollBar* bar = intro.txtIntro->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the text is longer than the window";
    QTest::keyClick(intro.txtIntro, Qt::Key_PageDown);
    EXPECT_GT(bar->value(), 0);
    QTest::keyClick(intro.txtIntro, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(bar->value(), bar->maximum());
    QTest::keyClick(intro.txtIntro, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(bar->value(), 0);

    // A larger window gives the text more room.
    intro.form.window()->resize(1000, 700);
    QTest::qWait(0);
    EXPECT_GT(intro.txtIntro->width(), 689);
    intro.form.window()->close();
}

TEST(IntroductionWindow, ZoomsWithTheKeysAndTheWheel)
{
    MainForm m;
    IntroductionForm& intro = open(m);
    QWidget* window = intro.form.window();
    window->activateWindow();
    intro.txtIntro->setFocus();
    const auto size = [&] { return intro.txtIntro->font().pixelSize(); };

    QTest::keyClick(window, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(size(), 20);
    QTest::keyClick(window, Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(size(), 25);
    QTest::keyClick(window, Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(size(), 16);
    QTest::keyClick(window, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(size(), 13);
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(window, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(intro.textZoom(), 0.5) << "no smaller than half";
    for (int i = 0; i < 20; ++i)
        intro.zoomIn();
    EXPECT_EQ(intro.textZoom(), 4.0) << "no larger than four times";
    intro.resetZoom();

    QWheelEvent up(QPointF(20, 20), QPointF(20, 20), {}, QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(intro.txtIntro->viewport(), &up);
    EXPECT_EQ(size(), 20);
    // Without Ctrl the wheel scrolls and leaves the size alone.
    QWheelEvent plain(QPointF(20, 20), QPointF(20, 20), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(intro.txtIntro->viewport(), &plain);
    EXPECT_EQ(size(), 20);
    window->close();
}

TEST(IntroductionWindow, EscAndCtrlWClose)
{
    MainForm m;
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        SCOPED_TRACE(s(keys.toString()));
        IntroductionForm& intro = open(m);
        intro.txtIntro->setFocus();
        QTest::keySequence(intro.form.window(), keys);
        EXPECT_FALSE(intro.form.Visible());
    }
}
