#pragma once
// Calls a handler when a top-level window is destroyed from outside the
// program: by the window manager, or by another client of the X server (as
// `xdotool windowclose` does). The toolkit keeps the window object alive in
// that case and would go on drawing into nothing.

#include <QAbstractNativeEventFilter>
#include <functional>

class QWidget;

class WindowLossWatch : public QAbstractNativeEventFilter {
public:
    WindowLossWatch(QWidget* window, std::function<void()> lost);
    ~WindowLossWatch() override;
    WindowLossWatch(const WindowLossWatch&) = delete;
    WindowLossWatch& operator=(const WindowLossWatch&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QWidget* m_window;
    std::function<void()> m_lost;
    bool m_reported = false;
};
