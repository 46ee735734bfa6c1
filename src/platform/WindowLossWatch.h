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
    // once: the handler runs at the first loss only (the main window, whose
    // loss ends the program); otherwise at each loss of each native window
    // the widget gets.
    WindowLossWatch(QWidget* window, std::function<void()> lost, bool once = true);

    // For a side window (the diagram, the introduction, a help page): once
    // destroyed from outside, it is hidden and its lost native window
    // forgotten, so the command that opens it makes a new one. The watch
    // lives as long as the window.
    static void reopenAfterLoss(QWidget* window);
    // For a window its command makes anew each time (a dialog): once
    // destroyed from outside, it is hidden, rejected if a dialog, and deleted
    // if it is to be deleted on close, so that nothing it held (its modality
    // above all) outlives it.
    static void closeAfterLoss(QWidget* window);

    ~WindowLossWatch() override;
    WindowLossWatch(const WindowLossWatch&) = delete;
    WindowLossWatch& operator=(const WindowLossWatch&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QWidget* m_window;
    std::function<void()> m_lost;
    bool m_once;
    bool m_reported = false;
};
