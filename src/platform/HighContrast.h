#pragma once
// "Contraste élevé": while on, the drawn pictures (the lessons' surfaces and
// labels, the laboratory's scene and diagrams) take their colours from a
// short list, black, white and a few saturated colours, and their lines are
// at least 2 pixels wide. Grounds (a surface's back colour, fills) become
// light and pens (lines, outlines, text) dark, so every dark pen is at least
// 4.5:1 against every light ground (and white against black). Off, every
// mapping here is the identity and the pictures are drawn as designed.
//
// One switch for the whole program (main thread only); the widgets that draw
// follow notifier()'s signal, the drawing surfaces are drawn again at once.

#include "platform/Color.h"

#include <QColor>
#include <cmath>
#include <QObject>

class QWidget;

class HighContrast : public QObject {
    Q_OBJECT
public:
    static bool on();
    static void setOn(bool on);
    // Emits changed() after each switch.
    static HighContrast* notifier();

    // The design's colours while it lives, for a picture of what is on
    // screen copied, saved or printed (the lessons' stage as PNG or SVG, a
    // lesson's worksheet, as the diagrams and the laboratory save theirs):
    // the switch off, and on again after, when it was.
    class AsDesigned {
    public:
        AsDesigned() : m_was(on()) { setOn(false); }
        ~AsDesigned() { setOn(m_was); }
        AsDesigned(const AsDesigned&) = delete;
        AsDesigned& operator=(const AsDesigned&) = delete;

    private:
        bool m_was;
    };

    // The colour a ground (a back colour, a fill) takes when on; unchanged when off.
    static Color ground(Color c) { return on() ? groundColour(c) : c; }
    // The colour a pen (a line, an outline, a text) takes when on.
    static Color pen(Color c) { return on() ? penColour(c) : c; }
    static QColor ground(const QColor& c);
    static QColor pen(const QColor& c);
    // A line's width in pixels: at least 2 when on.
    static int width(int w) { return on() && w < 2 ? 2 : w; }
    static double width(double w) { return on() && w < 2 ? 2.0 : w; }

    // For the drawn areas that follow the desktop (the comment box, the
    // laboratory's scene, the diagrams): high contrast when on, else, on a
    // dark desktop (the widget's window colour of luminance below 0.5),
    // grounds dark and pens light at 4.5:1 at least; else unchanged.
    static bool darkDesktop(const QWidget* widget);
    static QColor ground(const QColor& c, const QWidget* widget);
    static QColor pen(const QColor& c, const QWidget* widget);
    // A faint line under everything (a diagram's grid), designed in a
    // ground's light colour: Grey when on, which white would hide; on a dark
    // desktop a grey at 3:1 on the dark plot; else unchanged.
    static QColor faint(const QColor& c, const QWidget* widget);
    // The dark desktop's mappings: lightness turned over, pens made lighter
    // until they stand at 4.5:1 against the darkest ground.
    static QColor darkGround(const QColor& c);
    static QColor darkPen(const QColor& c);
    // A faint line's colour there: 3:1 against the darkest ground.
    static QColor darkFaint(const QColor& c);

    // The mappings themselves, whatever the switch.
    static Color groundColour(Color c);
    static Color penColour(Color c);

    // The colours the mappings give.
    static constexpr Color Black{0, 0, 0};
    static constexpr Color White{255, 255, 255};
    static constexpr Color Yellow{255, 255, 0};
    static constexpr Color Lime{0, 255, 0};
    static constexpr Color Cyan{0, 255, 255};
    static constexpr Color Pink{255, 200, 255};
    static constexpr Color Red{192, 0, 0};
    static constexpr Color Brown{160, 64, 0};
    static constexpr Color Green{0, 96, 0};
    static constexpr Color Blue{0, 0, 255};
    static constexpr Color Purple{160, 0, 160};
    static constexpr Color Grey{118, 118, 118}; // faint lines: 4.5:1 on white, apart from black

    // WCAG's relative luminance (0 black, 1 white) and contrast ratio (1 to 21).
    static double luminance(Color c);
    static double contrast(Color a, Color b);

signals:
    void changed(bool on);

private:
    HighContrast() = default;
    // The colour of that hue, saturation and lightness, made lighter by
    // steps until it stands at `ratio` against the darkest ground (or is white).
    static QColor lightenedOver(float hue, float saturation, float lightness, float alpha, double ratio);
};

// The pens, grounds and line widths a drawn view uses: HighContrast's for
// the view on screen, the design's while `design` is set (as the view paints
// a saved or printed picture).
class DrawnColours {
public:
    explicit DrawnColours(const QWidget* view) : m_view(view) {}
    QColor pen(const QColor& c) const { return design ? c : HighContrast::pen(c, m_view); }
    QColor ground(const QColor& c) const { return design ? c : HighContrast::ground(c, m_view); }
    QColor faint(const QColor& c) const { return design ? c : HighContrast::faint(c, m_view); }
    double lineWidth(double w) const { return design ? w : HighContrast::width(w); }
    // Whether faint lines go through pixels' centres, whole: on a dark
    // desktop a faint line's smoothing over two pixels would halve its 3:1.
    bool faintOnWholePixels() const { return !design && !HighContrast::on() && HighContrast::darkDesktop(m_view); }
    // A faint line's place across (an x for an upright line, a y for a level
    // one): on a pixel's centre when faintOnWholePixels(), else as given.
    double faintAt(double v) const { return faintOnWholePixels() ? std::floor(v) + 0.5 : v; }
    mutable bool design = false;

private:
    const QWidget* m_view;
};
