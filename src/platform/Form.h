#pragma once
// A top-level window. Its controls are placed in twips in its inner area,
// below the menu bar. Width and Height are the outer size in twips.
//
// The outer frame (the title bar and borders a window manager adds) always
// lies inside the screen's available area: a window asked to be larger gets
// a smaller client area. The decorations are only known once the window is
// on screen, so the size is applied again when they become known.

#include "platform/Container.h"
#include "platform/DesignFont.h"
#include "platform/WindowFit.h"

#include <QRect>
#include <QString>
#include <functional>

class QMainWindow;
class QMenuBar;

class Form : public TwipsContainer {
public:
    // innerWidth x innerHeight (twips) is the client area the window asks for.
    Form(const QString& caption, double innerWidth, double innerHeight);
    ~Form() override;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    QString Caption() const;
    void SetCaption(const QString& caption);

    // The outer size; setting it asks for that outer size (kept within the
    // available area) instead of the design client area or a client geometry.
    double Width() const;
    void SetWidth(double width);
    double Height() const;
    void SetHeight(double height);

    // The client area asked for from now on, at that place on the screen (a
    // geometry remembered from an earlier run): kept inside the available
    // area with the decorations known now, and again when they become known.
    void SetClientGeometry(const QRect& client);

    bool Visible() const;
    // Shows the window (not modal). The first time, it is placed centred on
    // the screen, or where the window system chooses when centred is false.
    void SetVisible(bool visible);
    void SetCentredAtStart(bool centred) { m_centred = centred; }

    // The whole screen, without title bar or borders; off restores the size
    // and place the window had before.
    void setFullScreen(bool on);
    bool fullScreen() const;

    // Called when the user asks to close the window; return false to keep it open.
    void onClose(std::function<bool()> handler) { m_closeHandler = std::move(handler); }

    QWidget* host() const override;
    QMainWindow* window() const;
    QMenuBar* menuBar() const;

private:
    class Window;
    WindowFit::Margins currentMargins() const;
    void applySize();
    void decorationsMayHaveChanged();

    Window* m_window;
    bool m_byOuter = false;
    double m_innerWidth, m_innerHeight; // twips, the client area asked for
    double m_outerWidth = 0, m_outerHeight = 0; // twips, when the outer size was set
    QRect m_placed; // pixels, the client geometry asked for, when one was set
    WindowFit::Margins m_margins{0, 0, 0, 0}; // decorations the size was last applied with
    QRect m_beforeFullScreen;
    // Full screen asked of the window system, until our own command leaves
    // it: while the request is under way the window system may still report
    // the state it had before, and the window must not be fitted then.
    bool m_fullScreenAsked = false;
    bool m_centred = true;
    bool m_shownOnce = false;
    bool m_applying = false;
    std::function<bool()> m_closeHandler;
};
