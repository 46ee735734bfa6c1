#include "platform/FocusStyle.h"

#include "platform/FocusRing.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPainter>
#include <QStyleOption>

#include <algorithm>
#include <cmath>

namespace {

bool showsFocus(const QStyleOption* option)
{
    return (option->state & QStyle::State_HasFocus) && (option->state & QStyle::State_KeyboardFocusChange);
}

// WCAG's relative luminance, 0 black to 1 white.
double luminance(const QColor& c)
{
    auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

} // namespace

void FocusStyle::install()
{
    if (!qobject_cast<FocusStyle*>(QApplication::style()))
        QApplication::setStyle(new FocusStyle); // the application owns it
}

QColor FocusStyle::colour(const QPalette& palette)
{
    // Of the dark blue and a light one, the one that stands out more from
    // the window: a light blue on a dark desktop.
    const QColor light(130, 180, 255);
    const double ground = luminance(palette.color(QPalette::Window)) + 0.05;
    auto contrast = [ground](const QColor& c) {
        const double l = luminance(c) + 0.05;
        return std::max(l, ground) / std::min(l, ground);
    };
    return contrast(light) > contrast(FocusRing::Colour) ? light : FocusRing::Colour;
}

void FocusStyle::ring(const QStyleOption* option, QPainter* painter)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    QPen pen(colour(option->palette), Width);
    pen.setJoinStyle(Qt::MiterJoin);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    const double inset = Width / 2.0;
    painter->drawRect(QRectF(option->rect).adjusted(inset, inset, -inset, -inset));
    painter->restore();
}

void FocusStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const
{
    // The thin frame check and radio buttons draw round their text: the ring
    // round the whole button instead, drawn with it.
    if (element == PE_FrameFocusRect && qobject_cast<const QAbstractButton*>(widget))
        return;
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void FocusStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const
{
    QProxyStyle::drawControl(element, option, painter, widget);
    if ((element == CE_PushButton || element == CE_CheckBox || element == CE_RadioButton) && showsFocus(option))
        ring(option, painter);
}

void FocusStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                    const QWidget* widget) const
{
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if ((control == CC_Slider || control == CC_ToolButton) && showsFocus(option))
        ring(option, painter);
}
