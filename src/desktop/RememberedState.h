#pragma once
// Carries the main window's state over from one run to the next: window
// geometry, full screen, the user's choice of zoom or fit, animation speed and
// the classroom options. It reads the settings when it is made and when the
// window first shows, and writes each change as it happens, so nothing
// depends on how the program ends; the window's place, which changes
// continuously while the user drags it, is written once it settles and again
// at the end. When the settings cannot be written, the user is told once.

#include <QByteArray>
#include <QObject>
#include <QRect>
#include <QString>
#include <QTimer>

#include <optional>

class QAction;
class QActionGroup;
class RememberedWindow;
class Settings;

class RememberedState : public QObject {
    Q_OBJECT
public:
    // Applies the remembered zoom, speed and classroom options at once.
    RememberedState(RememberedWindow& main, Settings& settings);
    ~RememberedState() override;

    // After the window first shows: its remembered place and size, kept
    // inside the screen, and full screen when it was left so or when
    // fullScreen asks for it.
    void restoreWindow(bool fullScreen);

    // A checkable menu option remembered under key: restored now, written on
    // every change.
    void rememberOption(QAction* option, const QString& key);
    void rememberChoice(QActionGroup* group, const QString& key);

    // Writes everything now; the settings file is written too.
    void saveAll();

    // The window's normal (not full screen) client geometry stored in the
    // bytes QWidget::saveGeometry() writes, if they hold one.
    static std::optional<QRect> normalGeometry(const QByteArray& saved);
    // A client geometry brought inside the available area (which the outer
    // frame, margins included, must not leave) and up to a sane minimum;
    // nothing for a size no window can have.
    static std::optional<QRect> checked(const QRect& geometry, const QRect& available, const QMargins& frame);
    static constexpr int MinWidth = 400, MinHeight = 300;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restoreZoomAndSpeed();
    void saveChoice();
    void saveSpeed();
    void saveWindow();
    // Writes the file; tells the user the first time it cannot.
    void write();

    RememberedWindow& m_main;
    Settings& m_settings;
    QTimer m_settle;
    bool m_restored = false;
    bool m_told = false;
};
