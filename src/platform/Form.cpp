#include "platform/Form.h"

#include "platform/Screen.h"

#include <QCloseEvent>
#include <QLayout>
#include <QTimer>
#include <QMainWindow>
#include <QMenuBar>
#include <QRect>
#include <algorithm>
#include <cmath>

namespace {

int toPixels(double twips)
{
    return static_cast<int>(std::lround(twips / 15.0));
}

} // namespace

class Form::Window : public QMainWindow {
public:
    explicit Window(Form& form)
        : m_form(form)
    {
        setCentralWidget(new QWidget(this));
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // A handler that returns false keeps the window open; with no handler set the close goes
        // through.
        if (m_form.m_closeHandler && !m_form.m_closeHandler())
            event->ignore();
        else
            event->accept();
    }

    bool event(QEvent* event) override
    {
        const bool handled = QMainWindow::event(event);
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::WindowStateChange:
        // The window manager frames the window, then gives it the focus:
        // the decorations may be known only then, with no move of the client.
        case QEvent::WindowActivate:
            // Full screen entered another way (the window manager's own
            // command) is asked too.
            if (windowState() & Qt::WindowFullScreen)
                m_form.m_fullScreenAsked = true;
            m_form.decorationsMayHaveChanged();
            break;
        default:
            break;
        }
        return handled;
    }

private:
    Form& m_form;
};

Form::Form(const QString& caption, double innerWidth, double innerHeight)
    : m_window(new Window(*this))
    , m_innerWidth(innerWidth)
    , m_innerHeight(innerHeight)
{
    m_window->setWindowTitle(caption);
    applySize();
}

Form::~Form()
{
    delete m_window;
}

QString Form::Caption() const
{
    return m_window->windowTitle();
}

void Form::SetCaption(const QString& caption)
{
    m_window->setWindowTitle(caption);
}

double Form::Width() const
{
    if (m_shownOnce)
        return m_window->frameGeometry().width() * 15.0;
    if (m_placed.isValid())
        return m_placed.width() * 15.0;
    return m_byOuter ? m_outerWidth : m_innerWidth;
}

double Form::Height() const
{
    if (m_shownOnce)
        return m_window->frameGeometry().height() * 15.0;
    if (m_placed.isValid())
        return m_placed.height() * 15.0;
    return m_byOuter ? m_outerHeight : m_innerHeight;
}

void Form::SetWidth(double width)
{
    if (!m_byOuter)
        m_outerHeight = m_innerHeight;
    m_placed = QRect();
    m_byOuter = true;
    m_outerWidth = std::min(width, Screen::availableArea().width * 15.0);
    applySize();
}

void Form::SetHeight(double height)
{
    if (!m_byOuter)
        m_outerWidth = m_innerWidth;
    m_placed = QRect();
    m_byOuter = true;
    m_outerHeight = std::min(height, Screen::availableArea().height * 15.0);
    applySize();
}

void Form::SetClientGeometry(const QRect& client)
{
    m_placed = client;
    applySize();
}

WindowFit::Margins Form::currentMargins() const
{
    if (!m_shownOnce)
        return {0, 0, 0, 0};
    // QRect's right() and bottom() lie one pixel inside the true edge, but on both rectangles
    // alike, so the differences are exact.
    const QRect frame = m_window->frameGeometry(), inner = m_window->geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

// Sizes (and, for a centred window, places) the window so that its outer
// frame lies inside the available area with the decorations known now.
void Form::applySize()
{
    if (m_fullScreenAsked
        || m_window->windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized | Qt::WindowMinimized))
        return;
    m_applying = true;
    const WindowFit::Margins margins = currentMargins();
    m_margins = margins;
    int wantW = m_byOuter ? toPixels(m_outerWidth) - margins.left - margins.right : toPixels(m_innerWidth);
    int wantH = m_byOuter ? toPixels(m_outerHeight) - margins.top - margins.bottom : toPixels(m_innerHeight);
    QPoint outer = m_window->frameGeometry().topLeft();
    const bool placed = m_placed.isValid();
    if (placed) {
        wantW = m_placed.width();
        wantH = m_placed.height();
        outer = m_placed.topLeft() - QPoint(margins.left, margins.top);
    }
    const WindowFit::Rect client = WindowFit::clientInside(Screen::availableArea(), margins, wantW, wantH,
                                                           m_centred && !placed, outer.x(), outer.y());
    m_window->resize(client.width, client.height);
    // A window the window system places is only pulled back inside once shown.
    if (m_centred || m_shownOnce || placed)
        m_window->move(client.x - margins.left, client.y - margins.top);
    // Lay the window out now, so the inner area has its size before it shows.
    if (QLayout* layout = m_window->layout()) {
        layout->invalidate();
        layout->activate();
    }
    m_applying = false;
}

void Form::decorationsMayHaveChanged()
{
    if (!m_shownOnce || m_applying || !m_window->isVisible())
        return;
    // Equal margins mean an ordinary move or resize, which must stand; refitting then would undo
    // what the user did.
    const WindowFit::Margins now = currentMargins();
    if (now.left != m_margins.left || now.top != m_margins.top || now.right != m_margins.right ||
        now.bottom != m_margins.bottom)
        applySize();
}

bool Form::Visible() const
{
    return m_window->isVisible();
}

void Form::SetVisible(bool visible)
{
    if (!visible) {
        m_window->hide();
        return;
    }
    if (!m_shownOnce)
        applySize();
    m_window->show();
    if (!m_shownOnce) {
        m_shownOnce = true;
        applySize(); // with the decorations, where already known
        // A window manager may tell the decorations later still, in a
        // property the toolkit reads only when asked: ask again a little
        // later, and pull the frame back inside the screen if they changed.
        for (int ms : {250, 1000})
            QTimer::singleShot(ms, m_window, [this] { decorationsMayHaveChanged(); });
    }
    m_window->raise();
    m_window->activateWindow();
}

void Form::setFullScreen(bool on)
{
    // Recorded before the state changes, so that events sent during the switch find applySize()
    // already held off, or allowed again on leaving.
    m_fullScreenAsked = on;
    if (on == fullScreen())
        return;
    if (on) {
        m_beforeFullScreen = m_window->geometry();
        m_window->setWindowState(m_window->windowState() | Qt::WindowFullScreen);
    } else {
        m_window->setWindowState(m_window->windowState() & ~Qt::WindowFullScreen);
        // A window that returns to maximized keeps that size; otherwise the rectangle saved on
        // entering is put back, if there is one.
        if (!(m_window->windowState() & Qt::WindowMaximized) && m_beforeFullScreen.isValid())
            m_window->setGeometry(m_beforeFullScreen);
    }
}

bool Form::fullScreen() const
{
    return m_window->windowState() & Qt::WindowFullScreen;
}

QWidget* Form::host() const
{
    return m_window->centralWidget();
}

QMainWindow* Form::window() const
{
    return m_window;
}

QMenuBar* Form::menuBar() const
{
    return m_window->menuBar();
}
