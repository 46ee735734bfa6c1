#pragma once
// A text label placed on a container (a frame, a window or a drawing surface).
// Its Left, Top and Width are in the units of its container: twips on a frame
// or a window, user scale units on a drawing surface. A carriage return in the
// caption starts a new line; a fixed-size label wraps at word boundaries, an
// auto-sized one takes the size of its caption and keeps its Left and Top.

#include "platform/Color.h"
#include "platform/Container.h"
#include "platform/DesignFont.h"

#include <QString>

#include <functional>

class QLabel;

class Label : public Control {
public:
    explicit Label(Container& container);
    ~Label() override;
    Label(const Label&) = delete;
    Label& operator=(const Label&) = delete;

    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption);

    bool Visible() const { return m_visible; }
    void SetVisible(bool visible);

    double Left() const;
    void SetLeft(double left);
    double Top() const;
    void SetTop(double top);
    double Width() const;  // in container units
    double Height() const; // in container units
    // Design size, in container units; an auto-sized label replaces it.
    void SetSize(double width, double height);

    Color BackColor() const { return m_backColor; }
    void SetBackColor(Color color);
    // The comment box's way: on a dark desktop (the window's palette) its
    // ground turns dark and its writing light. Off by default: the stage's
    // labels keep the design's colours.
    void SetFollowsDesktop(bool follows);

    // Design properties.
    void SetAutoSize(bool autoSize);
    void SetCentred(bool centred);
    void SetBorder(bool singleLine);
    void SetFont(const DesignFont& font);
    const DesignFont& Font() const { return m_font; }
    void SetOpaque(bool opaque);

    // The name a screen reader gives the label: by default its caption with
    // the line breaks read as spaces; a naming function may say more (which
    // clock a reading belongs to). Given the caption so cleaned.
    void SetAccessibleNaming(std::function<QString(const QString&)> naming);

    // Text drawn larger than the design size for a class to read it, on top
    // of the container's zoom: the font, and an auto-sized label's box, grow
    // by `scale` (1 shows the design). A fixed-size label whose caption runs
    // past its box shrinks its font as at the design (shrinkToBox); an
    // auto-sized label so enlarged stays inside its container, moved left
    // where it would run past the right edge, and no taller than `tallest`
    // (design pixels, 0 for no limit), its font smaller for that if need be.
    void setTextScale(double scale, double tallest = 0);
    double textScale() const { return m_textScale; }

    // Re-places the widget after its container moved, rescaled or zoomed.
    void relayout() override;
    QLabel* widget() const { return m_widget; }

private:
    void fit();
    void applyFont();
    void shrinkToBox();
    void updateAccessibleName();

    Container& m_container;
    QLabel* m_widget;
    QString m_caption;
    bool m_visible = true;
    // Place and design size in design pixels inside the container, so a label
    // stays where it is when its surface gets a new scale.
    double m_x = 0, m_y = 0, m_width = 0, m_height = 0;
    Color m_backColor{255, 255, 255};
    bool m_autoSize = false;
    bool m_centred = false;
    bool m_border = false;
    bool m_opaque = true;
    bool m_followsDesktop = false;
    DesignFont m_font;
    double m_fontZoom = 1.0;   // the font's zoom as set, text scale included
    double m_textScale = 1.0;
    double m_tallest = 0;
    std::function<QString(const QString&)> m_naming;
};
