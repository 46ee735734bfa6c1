#include "platform/HighContrast.h"

#include <QPalette>
#include <QWidget>
#include <cmath>

namespace {

bool g_on = false;

double linear(int component)
{
    const double v = component / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

struct Hue {
    double degrees; // 0 to 360, -1 for a grey
    double saturation;
};

Hue hueOf(Color c)
{
    const QColor q(c.red, c.green, c.blue);
    return {q.hsvHueF() < 0 ? -1.0 : q.hsvHueF() * 360.0, q.hsvSaturationF()};
}

} // namespace

// Only the drawing surfaces' list is kept here; see DrawingSurface.cpp.
void drawingSurfacesFollowContrast();

bool HighContrast::on()
{
    return g_on;
}

void HighContrast::setOn(bool on)
{
    if (on == g_on)
        return;
    g_on = on;
    drawingSurfacesFollowContrast();
    emit notifier()->changed(on);
}

HighContrast* HighContrast::notifier()
{
    static HighContrast single;
    return &single;
}

QColor HighContrast::ground(const QColor& c)
{
    if (!on())
        return c;
    const Color m = groundColour(Color(c.red(), c.green(), c.blue()));
    return QColor(m.red, m.green, m.blue, c.alpha());
}

QColor HighContrast::pen(const QColor& c)
{
    if (!on())
        return c;
    const Color m = penColour(Color(c.red(), c.green(), c.blue()));
    return QColor(m.red, m.green, m.blue, c.alpha());
}

double HighContrast::luminance(Color c)
{
    return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
}

double HighContrast::contrast(Color a, Color b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Light, but for the darkest: a ground near black stays black (and the
// design's light pens on it white).
Color HighContrast::groundColour(Color c)
{
    const double l = luminance(c);
    if (l < 0.03)
        return Black;
    const Hue h = hueOf(c);
    if (h.degrees < 0 || h.saturation < 0.3)
        return l < 0.1 ? Black : White;
    if (h.degrees >= 40 && h.degrees < 80)
        return Yellow;
    if (h.degrees >= 80 && h.degrees < 160)
        return Lime;
    if (h.degrees >= 160 && h.degrees < 270)
        return Cyan;
    return Pink;
}

// Dark, but for the near whites (a light line drawn on a dark ground).
Color HighContrast::penColour(Color c)
{
    const Hue h = hueOf(c);
    if (h.degrees < 0 || h.saturation < 0.3)
        return luminance(c) > 0.8 ? White : Black;
    if (h.degrees < 20 || h.degrees >= 330)
        return Red;
    if (h.degrees < 70)
        return Brown;
    if (h.degrees < 160)
        return Green;
    if (h.degrees < 270)
        return Blue;
    return Purple;
}

bool HighContrast::darkDesktop(const QWidget* widget)
{
    const QColor window = widget ? widget->palette().color(QPalette::Window) : QColor(Qt::white);
    return luminance(Color(window.red(), window.green(), window.blue())) < 0.5;
}

QColor HighContrast::ground(const QColor& c, const QWidget* widget)
{
    if (on())
        return ground(c);
    return darkDesktop(widget) ? darkGround(c) : c;
}

QColor HighContrast::pen(const QColor& c, const QWidget* widget)
{
    if (on())
        return pen(c);
    return darkDesktop(widget) ? darkPen(c) : c;
}

QColor HighContrast::faint(const QColor& c, const QWidget* widget)
{
    if (on())
        return QColor(Grey.red, Grey.green, Grey.blue, c.alpha());
    return darkDesktop(widget) ? darkFaint(c) : c;
}

// The light design's faint grey, turned over, would stand at about 1.3:1 on
// the dark plot: lighter until 3:1 against the darkest ground, no further.
QColor HighContrast::darkFaint(const QColor& c)
{
    const QColor dark = darkGround(c);
    return lightenedOver(dark.hslHueF(), dark.hslSaturationF(), dark.lightnessF(), dark.alphaF(), 3.0);
}

QColor HighContrast::lightenedOver(float hue, float saturation, float l, float alpha, double ratio)
{
    const QColor floor = darkGround(Qt::white);
    const Color under(floor.red(), floor.green(), floor.blue());
    hue = std::max(0.0f, hue);
    QColor light = QColor::fromHslF(hue, saturation, l, alpha).toRgb();
    while (contrast(Color(light.red(), light.green(), light.blue()), under) < ratio && l < 1.0f) {
        l = std::min(1.0f, l + 0.02f);
        light = QColor::fromHslF(hue, saturation, l, alpha).toRgb();
    }
    return light;
}

// White becomes a near black (#1E1E1E), light greys dark greys.
QColor HighContrast::darkGround(const QColor& c)
{
    const double l = c.lightnessF();
    QColor dark = QColor::fromHslF(std::max(0.0f, c.hslHueF()), c.hslSaturationF(), float(0.12 + 0.5 * (1.0 - l)),
                                   c.alphaF());
    return dark.toRgb();
}

QColor HighContrast::darkPen(const QColor& c)
{
    return lightenedOver(c.hslHueF(), c.hslSaturationF(), float(1.0 - c.lightnessF()), c.alphaF(), 4.5);
}
