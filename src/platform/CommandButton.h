/*
 * Keeps a button's caption, visibility and twips geometry beside its Qt widget, so the getters
 * answer from these fields without asking the widget. Once attached, the button hears of a new
 * container zoom through zoomChanged, which by default calls relayout.
 */
#pragma once
// A push button placed in twips on its container. A hidden button receives no clicks.

#include "platform/Container.h"
#include "platform/DesignFont.h"

#include <QString>
#include <functional>

class QPushButton;

class CommandButton : public Control {
public:
    CommandButton(Container& container, const QString& caption, double left, double top, double width,
                  double height, const DesignFont& font);
    ~CommandButton() override;

    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption);
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible);
    double Left() const { return m_left; }
    void SetLeft(double left);
    double Top() const { return m_top; }
    double Width() const { return m_width; }
    double Height() const { return m_height; }
    void SetFocus();

    // Replaces the handler set before: one is held, not a list.
    void onClick(std::function<void()> handler) { m_handler = std::move(handler); }

    void relayout() override;
    QPushButton* widget() const { return m_widget; }

private:
    Container& m_container;
    QString m_caption;
    bool m_visible = true;
    // In a TwipsContainer 1500 twips are 100 design pixels, which zoomed() turns into 150 at zoom
    // 1.5.
    double m_left, m_top, m_width, m_height; // twips
    DesignFont m_font;
    QPushButton* m_widget;
    std::function<void()> m_handler;
};
