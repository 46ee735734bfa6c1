#include "platform/WindowLossWatch.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <memory>

#include <xcb/xproto.h>

WindowLossWatch::WindowLossWatch(QWidget* window, std::function<void()> lost, bool once)
    : m_window(window)
    , m_lost(std::move(lost))
    , m_once(once)
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowLossWatch::~WindowLossWatch()
{
    // The application object may already be gone when a watch dies.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
}

bool WindowLossWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    // The created test must precede winId() below, which would otherwise make a native window
    // itself.
    if (m_reported || eventType != "xcb_generic_event_t" || !m_window->testAttribute(Qt::WA_WState_Created))
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The mask drops the top bit, which X sets on events sent by another client.
    if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY)
        return false;
    const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
    if (destroyed->window != static_cast<xcb_window_t>(m_window->winId()))
        return false;
    m_reported = m_once;
    // Told from the toolkit's own event dispatch: the handler runs from the
    // event loop a moment later.
    QTimer::singleShot(0, QCoreApplication::instance(), m_lost);
    // False lets the toolkit handle the event too.
    return false;
}

namespace {

// Owns a side window's watch, as a child of the window.
class LossWatchHolder : public QObject {
public:
    LossWatchHolder(QWidget* window, bool close)
        : QObject(window)
    {
        const QPointer<QWidget> guarded(window);
        m_watch = std::make_unique<WindowLossWatch>(
            window,
            [guarded, close] {
                if (!guarded)
                    return;
                guarded->hide();
                if (QWindow* native = guarded->windowHandle())
                    native->destroy(); // the widget is made anew when shown
                if (!close)
                    return;
                // The window it stood over takes the keyboard back: the
                // window manager may have handed it the focus while the
                // dialog, still modal, refused it.
                const QPointer<QWidget> under(guarded->parentWidget() ? guarded->parentWidget()->window() : nullptr);
                if (auto* dialog = qobject_cast<QDialog*>(guarded.data()))
                    dialog->reject();
                if (guarded && guarded->testAttribute(Qt::WA_DeleteOnClose))
                    guarded->deleteLater();
                if (under && under->isVisible()) {
                    under->raise();
                    under->activateWindow();
                }
            },
            false);
    }

private:
    std::unique_ptr<WindowLossWatch> m_watch;
};

} // namespace

void WindowLossWatch::reopenAfterLoss(QWidget* window)
{
    new LossWatchHolder(window, false);
}

void WindowLossWatch::closeAfterLoss(QWidget* window)
{
    new LossWatchHolder(window, true);
}
