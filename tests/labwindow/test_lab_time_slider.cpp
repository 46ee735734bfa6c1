// The time slider repaints only the stretch its handle moved over: what the
// screen then shows must be the whole slider painted afresh, for small
// steps, jumps and steps back.
#include "labwindow/LabTimeSlider.h"

#include <QApplication>
#include <QPaintEvent>
#include <QScreen>
#include <gtest/gtest.h>

namespace {
class PaintedRegion : public QObject {
public:
    QRegion region;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};
} // namespace

TEST(LabTimeSlider, ShowsTheWholeSliderAtEachValue)
{
    LabTimeSlider slider;
    slider.setRange(0, 100);
    slider.resize(420, 28);
    slider.setVisible(true);
    QApplication::processEvents();
    QScreen* screen = slider.screen();
    ASSERT_NE(screen, nullptr);
    PaintedRegion painted;
    slider.installEventFilter(&painted);
    QImage last = screen->grabWindow(slider.winId()).toImage();
    for (int value : {1, 3, 4, 50, 52, 49, 100, 0, 2}) {
        SCOPED_TRACE(testing::Message() << "value " << value);
        painted.region = QRegion();
        slider.setValue(value);
        QApplication::processEvents();
        const QImage shown = screen->grabWindow(slider.winId()).toImage();
        // A step of a few values repaints a stretch around the handle.
        if (value == 4 || value == 3) {
            EXPECT_LT(painted.region.boundingRect().width(), slider.width() / 4);
        }
        EXPECT_EQ(shown, slider.grab().toImage().convertToFormat(shown.format()));
        EXPECT_NE(shown, last);
        last = shown;
    }
}
