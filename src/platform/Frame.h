#pragma once
// A bordered frame grouping controls; its controls are placed in twips inside
// it and move with it.
//
// The frame can also be the stage of its window: shown at its design place
// and size, fitted to the window's inner area, or at a zoom of the user's;
// it follows every resize of that area (see StageFit).

#include "platform/Container.h"
#include "platform/DesignFont.h"
#include "platform/StageFit.h"

#include <memory>

class QFrame;

class Frame : public Control, public TwipsContainer {
public:
    Frame(Container& parent, double left, double top, double width, double height);
    ~Frame() override;

    double Left() const { return m_left; }
    void SetLeft(double left);
    double Top() const { return m_top; }
    void SetTop(double top);
    double Width() const { return m_width; }
    double Height() const { return m_height; }

    // The font its controls show their captions in.
    const DesignFont& font() const { return m_font; }
    void SetFont(const DesignFont& font) { m_font = font; }

    // How the frame is placed in its window's inner area.
    struct Placing {
        StageFit::Mode mode;
        double zoom; // for Fixed
    };
    Placing placing() const { return m_placing; }
    void setPlacing(Placing placing);
    // A zoom of the user's (Fixed), or fitted to the inner area.
    void setZoom(double zoom) override;
    void setFitted();

    QWidget* host() const override;
    void zoomChanged(double /*parentZoom*/) override { relayout(); }
    void relayout() override;

private:
    class AreaWatch;
    Container& m_parent;
    double m_left, m_top, m_width, m_height; // twips
    DesignFont m_font;
    Placing m_placing{StageFit::Mode::Design, 1.0};
    QFrame* m_widget;
    std::unique_ptr<AreaWatch> m_watch;
};
