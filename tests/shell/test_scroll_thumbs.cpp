// The scroll bars of the text windows (introduction, guide, keys) show their
// thumb darker than the groove, so it reads where the text is: at the top of
// the bar when the text shows its top, at the bottom at its end.
#include "desktop/HelpMenu.h"
#include "desktop/HelpWindow.h"
#include "shell/MainForm.h"

#include <QImage>
#include <QMainWindow>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace {

double meanLightness(const QImage& image, const QRect& area)
{
    double sum = 0;
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x, ++count)
            sum += QColor(image.pixel(x, y)).lightness();
    return count ? sum / count : 0;
}

// The thumb's middle rows and the groove's rows beyond it, as drawn: the
// thumb must be the darker, and lie at the end of the bar the value says.
void expectThumbReadsRight(QScrollBar* bar)
{
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.subControls = QStyle::SC_All;
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    const QRect thumb = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
    const QRect groove = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, bar);
    ASSERT_TRUE(thumb.isValid());
    ASSERT_LT(thumb.height(), groove.height() - 20) << "a thumb smaller than its groove, so there is groove to compare";
    const QImage image = bar->grab().toImage();
    const int left = thumb.left() + thumb.width() / 4, width = thumb.width() / 2;
    const QRect inThumb(left, thumb.top() + thumb.height() / 4, width, thumb.height() / 2);
    const bool atTop = bar->value() == bar->minimum();
    const QRect inGroove = atTop ? QRect(left, thumb.bottom() + 4, width, groove.bottom() - thumb.bottom() - 8)
                                 : QRect(left, groove.top() + 4, width, thumb.top() - groove.top() - 8);
    ASSERT_GT(inGroove.height(), 0);
    EXPECT_LT(meanLightness(image, inThumb) + 15, meanLightness(image, inGroove))
        << "thumb " << meanLightness(image, inThumb) << ", groove " << meanLightness(image, inGroove);
    if (atTop)
        EXPECT_LT(thumb.center().y(), groove.center().y());
    else
        EXPECT_GT(thumb.center().y(), groove.center().y());
}

} // namespace

TEST(ScrollThumbs, TheTextWindowsShowTheirThumbWhereTheTextIs)
{
    MainForm m;
    m.Menu1.Click(0);
    IntroductionForm& intro = m.frmIntroduction;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(intro.form.window()));
    intro.form.window()->resize(400, 240);
    QTest::qWait(0);

    HelpWindow* guide = m.help->guideWindow();
    m.help->showGuide();
    guide->resize(420, 300);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(guide));
    QTextBrowser* guideText = guide->findChild<QTextBrowser*>();
    ASSERT_NE(guideText, nullptr);

    for (QTextBrowser* text : {intro.txtIntro, guideText}) {
        SCOPED_TRACE(text == guideText ? "guide" : "introduction");
        QScrollBar* bar = text->verticalScrollBar();
        ASSERT_GT(bar->maximum(), 0) << "the text is longer than its window";
        bar->setValue(bar->minimum());
        expectThumbReadsRight(bar);
        bar->setValue(bar->maximum());
        expectThumbReadsRight(bar);
    }
    guide->close();
    intro.form.window()->close();
}
