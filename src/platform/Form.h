#pragma once
// A top-level window. Its controls are placed in twips in its inner area,
// below the menu bar. Width and Height are the outer size in twips.

#include "platform/Container.h"
#include "platform/DesignFont.h"

#include <QString>
#include <functional>

class QMainWindow;
class QMenuBar;

class Form : public TwipsContainer {
public:
    Form(const QString& caption, double innerWidth, double innerHeight);
    ~Form() override;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    QString Caption() const;
    void SetCaption(const QString& caption);

    double Width() const { return m_width; }
    void SetWidth(double width);
    double Height() const { return m_height; }
    void SetHeight(double height);

    bool Visible() const;
    // Shows the window (not modal). The first time, it is placed centred on
    // the screen, or where the window system chooses when centred is false.
    void SetVisible(bool visible);
    void SetCentredAtStart(bool centred) { m_centred = centred; }

    // Called when the user asks to close the window; return false to keep it open.
    void onClose(std::function<bool()> handler) { m_closeHandler = std::move(handler); }

    QWidget* host() const override;
    QMainWindow* window() const;
    QMenuBar* menuBar() const;
    void setZoom(double zoom) override;

private:
    class Window;
    void applySize();

    Window* m_window;
    double m_width, m_height; // outer size, twips
    bool m_centred = true;
    bool m_shownOnce = false;
    std::function<bool()> m_closeHandler;
};
