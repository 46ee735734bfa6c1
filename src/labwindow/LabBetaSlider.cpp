#include "labwindow/LabBetaSlider.h"

#include "platform/FocusStyle.h"

#include "spacetime/DiagramPalette.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QStylePainter>

#include <algorithm>
#include <cmath>

LabBetaSlider::LabBetaSlider(QWidget* parent)
    : QSlider(Qt::Horizontal, parent)
{
    // The style leaves room for ticks under the groove; the slider draws
    // its own, at the marks.
    setTickPosition(QSlider::TicksBelow);
}

void LabBetaSlider::setMarks(const std::vector<double>& betas)
{
    std::vector<double> marks;
    for (double beta : betas)
        if (std::isfinite(beta) && beta * 100 >= minimum() && beta * 100 <= maximum())
            marks.push_back(beta);
    std::sort(marks.begin(), marks.end());
    marks.erase(std::unique(marks.begin(), marks.end()), marks.end());
    if (marks == m_marks)
        return;
    m_marks = std::move(marks);
    update();
}

double LabBetaSlider::snapped(double beta) const
{
    double best = beta;
    double nearest = SnapDistance;
    for (double mark : m_marks) {
        // Within the distance, the rounding of hundredths allowed for.
        const double d = std::abs(mark - beta);
        if (d <= nearest + 1e-9) {
            nearest = d;
            best = mark;
        }
    }
    return best;
}

double LabBetaSlider::tickX(double beta) const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    // The handle's middle runs from the groove's start plus half a handle
    // to its end less half a handle.
    const double span = std::max(1, groove.width() - handle.width());
    const double share = maximum() > minimum() ? (beta * 100 - minimum()) / (maximum() - minimum()) : 0;
    return groove.left() + handle.width() / 2.0 + share * span;
}

void LabBetaSlider::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    painter.drawComplexControl(QStyle::CC_Slider, option);
    if (m_marks.empty())
        return;
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    const int top = std::max(groove.bottom(), handle.bottom()) + 1;
    // Above the focus ring, when it shows along the bottom edge.
    const bool ring = (option.state & QStyle::State_HasFocus) && (option.state & QStyle::State_KeyboardFocusChange);
    const int bottom = std::max(top + 2, height() - 1 - (ring ? FocusStyle::Width : 0));
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QColor tick = QColor::fromRgb(spacetime::palette::ShownAxes);
    for (double mark : m_marks) {
        const int x = int(std::lround(tickX(mark)));
        painter.fillRect(QRect(x - 1, top, 2, bottom - top + 1), tick);
    }
}
