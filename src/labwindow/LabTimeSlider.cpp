/*
 * A change of value asks for a repaint of the band around the handle's old and new places; each
 * paint then notes where the handle is, which is the old place for the next change.
 */
#include "labwindow/LabTimeSlider.h"

#include <QStyle>
#include <QStyleOptionSlider>

namespace {
// Beyond the handle's rectangle: its outline and shadow.
constexpr int Reach = 3;
} // namespace

LabTimeSlider::LabTimeSlider(QWidget* parent)
    : QSlider(Qt::Horizontal, parent)
{
}

QRect LabTimeSlider::handleRect() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
}

void LabTimeSlider::sliderChange(SliderChange change)
{
    if (change != SliderValueChange || m_painted.isNull() || orientation() != Qt::Horizontal) {
        QSlider::sliderChange(change);
        return;
    }
    const QRect both = m_painted.united(handleRect());
    // A handle 10 wide that goes from 100 to 120 covers 100 to 129; with Reach on both sides, 36
    // pixels from 97 on are repainted.
    update(QRect(both.left() - Reach, 0, both.width() + 2 * Reach, height()));
}

void LabTimeSlider::paintEvent(QPaintEvent* event)
{
    QSlider::paintEvent(event);
    m_painted = handleRect();
}
