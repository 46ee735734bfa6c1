#pragma once
// Carries the main window's state over from one run to the next: window
// geometry, full screen, zoom (or fit to the window), animation speed and the
// classroom options. It reads the settings when it is made and when the window
// first shows, and writes each change as it happens, so nothing depends on how
// the program ends; the window's place, which changes continuously while the
// user drags it, is written once it settles and again at the end.

#include <QObject>
#include <QString>
#include <QTimer>


class QAction;
class RememberedWindow;
class Settings;

class RememberedState : public QObject {
public:
    // Applies the remembered zoom and speed at once.
    RememberedState(RememberedWindow& main, Settings& settings);
    ~RememberedState() override;

    // After the window first shows: its remembered place and size, and full
    // screen when it was left so or when fullScreen asks for it.
    void restoreWindow(bool fullScreen);

    // A checkable menu option remembered under key: restored now, written on
    // every change.
    void rememberOption(QAction* option, const QString& key);

    // Writes everything now; the settings file is written too.
    void saveAll();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restoreZoomAndSpeed();
    void saveZoom(bool fit);
    void saveSpeed();
    void saveWindow();

    RememberedWindow& m_main;
    Settings& m_settings;
    QTimer m_settle;
    bool m_fit = false;
    bool m_restored = false;
};
