#pragma once
// The program's style: the desktop's own, with a focus ring that can be seen
// on buttons (push, tool, check and radio buttons) and sliders: Width pixels
// wide along the control's edge, FocusRing's dark blue on a light desktop, a
// light blue on a dark one, either at least 3:1 against the control's face
// and the window around it. As the desktop's style does with its own thin
// frame, the ring shows once the keyboard has moved the focus (Tab, a
// shortcut), not after a click of the pointer, so the windows look as they
// did for a user of the mouse.

#include <QColor>
#include <QProxyStyle>

class FocusStyle : public QProxyStyle {
    Q_OBJECT
public:
    static constexpr int Width = 2;

    // Makes it the application's style; needs a QApplication. Once is enough.
    static void install();
    // The ring's colour on that palette's window.
    static QColor colour(const QPalette& palette);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;

private:
    FocusStyle() = default;
    static void ring(const QStyleOption* option, QPainter* painter);
};
