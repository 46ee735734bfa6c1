#include "platform/WindowLossWatch.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include <xcb/xproto.h>

WindowLossWatch::WindowLossWatch(QWidget* window, std::function<void()> lost)
    : m_window(window)
    , m_lost(std::move(lost))
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowLossWatch::~WindowLossWatch()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
}

bool WindowLossWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (m_reported || eventType != "xcb_generic_event_t" || !m_window->testAttribute(Qt::WA_WState_Created))
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY)
        return false;
    const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
    if (destroyed->window != static_cast<xcb_window_t>(m_window->winId()))
        return false;
    m_reported = true;
    // Told from the toolkit's own event dispatch: the handler runs from the
    // event loop a moment later.
    QTimer::singleShot(0, QCoreApplication::instance(), m_lost);
    return false;
}
