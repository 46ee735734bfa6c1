#pragma once
// "Grand affichage" (in "Affichage", after "Mode présentation"; remembered)
// and the classroom scale of the lessons. In presentation mode, and in full
// screen with the option on, the clock readings (the labels of the strip and
// of the picture), the comment and the clock hands are drawn at a size the
// back row of a classroom reads, whatever the stage's zoom: reading digits a
// 32nd of the screen's height high (24 pixels at least: 24 on a 1366x768
// projector, 32 at 1920x1080), the comment's font 20 pixels at least (where
// its box holds it so: no line of it is ever cut off), the hands 3 pixels
// wide; the screen's own pixels, whatever its scale factor. The readings stay inside the strip's height, beside
// their clocks (moved left only where they would run past the right edge).
// Anywhere else the lessons show their design, unchanged.

#include "platform/DesignFont.h"

#include <QObject>

class MainForm;
class QAction;

class ClassroomScale : public QObject {
    Q_OBJECT
public:
    explicit ClassroomScale(MainForm& main);

    QAction* action() const { return m_action; }
    // Presentation, or full screen with "Grand affichage".
    bool active() const;
    // Looks again at the mode and the stage's zoom and sizes the texts and
    // hands: done by itself when either changes.
    void update();

    // The hands' width in design pixels now (1 at the design).
    int handWidth() const { return m_handWidth; }
    double readingScale() const { return m_readingScale; }
    double commentScale() const { return m_commentScale; }

    // The sizes, in pixels of a screen `screenHeight` pixels high.
    static int readingDigitPixels(int screenHeight);
    static constexpr int CommentPixels = 20;
    static constexpr int HandPixels = 3;
    // The least pixel size of `font` whose digits are `digits` pixels high.
    static int fontPixelsForDigits(const DesignFont& font, int digits);
    // The least width in design pixels that is `HandPixels` on screen at `zoom`.
    static int handWidthAt(double zoom);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MainForm& m_main;
    QAction* m_action;
    int m_handWidth = 1;
    double m_readingScale = 1.0;
    double m_commentScale = 1.0;
    bool m_updating = false;
};
