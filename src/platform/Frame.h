#pragma once
// A bordered frame grouping controls; its controls are placed in twips inside
// it and move with it.

#include "platform/Container.h"
#include "platform/DesignFont.h"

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

    // Where the frame stands, in screen pixels, while zoomed; the window
    // decides, since its Left and Top only hold at the design size.
    void setZoomedPlace(int x, int y);

    QWidget* host() const override;
    void setZoom(double zoom) override;
    void zoomChanged(double zoom) override { setZoom(zoom); }
    void relayout() override;

private:
    Container& m_parent;
    double m_left, m_top, m_width, m_height; // twips
    DesignFont m_font;
    int m_zoomedX = 0, m_zoomedY = 0;
    QFrame* m_widget;
};
