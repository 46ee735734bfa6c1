// The observer's speed slider holds to its marks within a small distance
// and draws a tick under the groove where the handle stands at each mark,
// and nowhere else.
#include "labwindow/LabBetaSlider.h"

#include "spacetime/DiagramPalette.h"

#include <QApplication>
#include <QImage>
#include <QStyleOptionSlider>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

TEST(LabBetaSlider, SnapsToTheNearestMarkWithinItsDistance)
{
    LabBetaSlider slider;
    slider.setRange(-99, 99);
    slider.setMarks({0.6, 0, -0.866, 1.5, 0.6});
    EXPECT_EQ(slider.marks(), (std::vector<double>{-0.866, 0, 0.6})); // in order, once each, in range
    const struct {
        double raw, landed;
    } cases[] = {{0.02, 0}, {-0.03, 0}, {0.04, 0.04}, {0.58, 0.6}, {0.63, 0.6}, {0.64, 0.64},
                 {-0.84, -0.866}, {-0.9, -0.9}, {0.3, 0.3}, {0.99, 0.99}};
    for (const auto& c : cases)
        EXPECT_EQ(slider.snapped(c.raw), c.landed) << "from " << c.raw;
}

TEST(LabBetaSlider, TicksStandWhereTheHandleGoesAtEachMark)
{
    LabBetaSlider slider;
    slider.setRange(-99, 99);
    slider.setMarks({0, 0.6});
    slider.resize(300, slider.sizeHint().height());
    slider.setValue(-99); // the handle out of the way, at the left end
    slider.show();
    QApplication::processEvents();
    const QImage image = slider.grab().toImage();

    // The columns holding the ticks' colour in the slider's lowest rows.
    const QColor tick = QColor::fromRgb(spacetime::palette::ShownAxes);
    std::vector<int> columns;
    for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, image.height() - 2);
        if (std::abs(c.red() - tick.red()) + std::abs(c.green() - tick.green()) + std::abs(c.blue() - tick.blue()) < 12)
            columns.push_back(x);
    }
    std::vector<double> ticks; // the middles of runs of columns
    for (std::size_t i = 0; i < columns.size();) {
        std::size_t j = i;
        while (j + 1 < columns.size() && columns[j + 1] == columns[j] + 1)
            ++j;
        ticks.push_back((columns[i] + columns[j]) / 2.0);
        i = j + 1;
    }
    ASSERT_EQ(ticks.size(), 2u);
    EXPECT_NEAR(ticks[0], slider.tickX(0), 1.0);
    EXPECT_NEAR(ticks[1], slider.tickX(0.6), 1.0);
    EXPECT_NEAR(ticks[0], slider.width() / 2.0, 2.0);

    // The handle's middle at 0.6 is on its tick.
    for (const int value : {0, 60}) {
        slider.setValue(value);
        QStyleOptionSlider now;
        now.initFrom(&slider);
        now.minimum = slider.minimum();
        now.maximum = slider.maximum();
        now.sliderPosition = now.sliderValue = value;
        now.orientation = Qt::Horizontal;
        now.tickPosition = slider.tickPosition();
        now.subControls = QStyle::SC_All;
        const QRect handle = slider.style()->subControlRect(QStyle::CC_Slider, &now, QStyle::SC_SliderHandle, &slider);
        EXPECT_NEAR(handle.center().x() + 0.5, slider.tickX(value / 100.0), 1.0) << "at " << value;
    }
}
