#include "platform/Form.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <cmath>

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
        if (m_form.m_closeHandler && !m_form.m_closeHandler())
            event->ignore();
        else
            event->accept();
    }

private:
    Form& m_form;
};

Form::Form(const QString& caption, double innerWidth, double innerHeight)
    : m_window(new Window(*this))
    , m_width(innerWidth)
    , m_height(innerHeight)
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

void Form::SetWidth(double width)
{
    m_width = width;
    applySize();
}

void Form::SetHeight(double height)
{
    m_height = height;
    applySize();
}

// The outer size includes the title bar and borders the window system adds;
// before the window is first shown they are not known and count as nothing.
void Form::applySize()
{
    const QRect frame = m_window->frameGeometry(), inner = m_window->geometry();
    const int extraW = m_shownOnce ? frame.width() - inner.width() : 0;
    const int extraH = m_shownOnce ? frame.height() - inner.height() : 0;
    const int w = std::max(1, static_cast<int>(std::lround(m_width / 15.0)) - extraW);
    const int h = std::max(1, static_cast<int>(std::lround(m_height / 15.0)) - extraH);
    m_window->resize(w, h);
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
    if (!m_shownOnce && m_centred) {
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->geometry();
            const QSize size(static_cast<int>(std::lround(m_width / 15.0)),
                             static_cast<int>(std::lround(m_height / 15.0)));
            m_window->move(area.x() + std::max(0, (area.width() - size.width()) / 2),
                           area.y() + std::max(0, (area.height() - size.height()) / 2));
        }
    }
    m_window->show();
    if (!m_shownOnce) {
        m_shownOnce = true;
        applySize(); // now that the decorations are known
    }
    m_window->raise();
    m_window->activateWindow();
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

void Form::setZoom(double zoom)
{
    TwipsContainer::setZoom(zoom);
}
