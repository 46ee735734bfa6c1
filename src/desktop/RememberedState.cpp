#include "desktop/RememberedState.h"

#include "desktop/RememberedWindow.h"
#include "desktop/Settings.h"
#include "platform/EventPump.h"

#include <QAction>
#include <QEvent>
#include <QMainWindow>

namespace {

constexpr int NormalSpeedIndex = 2;
constexpr double MinZoom = 0.25, MaxZoom = 4.0;
constexpr int SettleMs = 500; // after the last move or resize

} // namespace

RememberedState::RememberedState(RememberedWindow& main, Settings& settings)
    : m_main(main)
    , m_settings(settings)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(SettleMs);
    connect(&m_settle, &QTimer::timeout, this, [this] {
        saveWindow();
        m_settings.save();
    });

    restoreZoomAndSpeed();

    connect(m_main.fitAction(), &QAction::triggered, this, [this] { saveZoom(true); });
    for (QAction* zoom : m_main.zoomActions())
        connect(zoom, &QAction::triggered, this, [this] { saveZoom(false); });
    for (QAction* speed : m_main.speedActions())
        connect(speed, &QAction::triggered, this, [this] { saveSpeed(); });

    m_main.window()->installEventFilter(this);
    EventPump::instance().onQuit([this] { saveAll(); });
}

RememberedState::~RememberedState()
{
    EventPump::instance().onQuit(nullptr);
    m_main.window()->removeEventFilter(this);
}

void RememberedState::restoreZoomAndSpeed()
{
    EventPump& pump = EventPump::instance();
    const int speed = m_settings.intValue(QLatin1String(Settings::Key::SpeedIndex), NormalSpeedIndex, 0,
                                          EventPump::SpeedCount - 1);
    pump.normalSpeed();
    while (pump.speedIndex() < speed)
        pump.faster();
    while (pump.speedIndex() > speed)
        pump.slower();

    m_fit = m_settings.boolValue(QLatin1String(Settings::Key::FitToWindow), false);
    // With no zoom saved, the stage keeps its start-up placing: the design
    // place, scaled down only on a screen too small for it.
    if (!m_fit && m_settings.contains(QLatin1String(Settings::Key::Zoom)))
        m_main.setZoom(m_settings.realValue(QLatin1String(Settings::Key::Zoom), 1.0, MinZoom, MaxZoom));
}

void RememberedState::restoreWindow(bool fullScreen)
{
    QMainWindow* window = m_main.window();
    const QByteArray geometry = m_settings.bytes(QLatin1String(Settings::Key::WindowGeometry));
    if (!geometry.isEmpty())
        window->restoreGeometry(geometry); // false, and nothing changed, for bytes it cannot read
    const bool wanted = fullScreen || m_settings.boolValue(QLatin1String(Settings::Key::FullScreen), false);
    if (wanted != window->isFullScreen())
        window->setWindowState(wanted ? window->windowState() | Qt::WindowFullScreen
                                      : window->windowState() & ~Qt::WindowFullScreen);
    if (m_fit)
        m_main.fitToWindow();
    m_restored = true;
}

void RememberedState::rememberOption(QAction* option, const QString& key)
{
    option->setChecked(m_settings.boolValue(key, option->isChecked()));
    connect(option, &QAction::toggled, this, [this, key](bool checked) {
        m_settings.setValue(key, checked);
        m_settings.save();
    });
}

void RememberedState::saveZoom(bool fit)
{
    m_fit = fit;
    m_settings.setValue(QLatin1String(Settings::Key::FitToWindow), fit);
    m_settings.setValue(QLatin1String(Settings::Key::Zoom), m_main.zoom());
    m_settings.save();
}

void RememberedState::saveSpeed()
{
    m_settings.setValue(QLatin1String(Settings::Key::SpeedIndex), EventPump::instance().speedIndex());
    m_settings.save();
}

void RememberedState::saveWindow()
{
    // Before the remembered place is restored, the window's place is only the
    // start-up one: writing it would lose what the user left.
    if (!m_restored)
        return;
    const QMainWindow* window = m_main.window();
    m_settings.setValue(QLatin1String(Settings::Key::WindowGeometry), window->saveGeometry());
    m_settings.setValue(QLatin1String(Settings::Key::FullScreen), window->isFullScreen());
}

void RememberedState::saveAll()
{
    saveWindow();
    saveSpeed();
    m_settings.setValue(QLatin1String(Settings::Key::FitToWindow), m_fit);
    m_settings.setValue(QLatin1String(Settings::Key::Zoom), m_main.zoom());
    m_settings.save();
}

bool RememberedState::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
        if (m_restored)
            m_settle.start();
        break;
    case QEvent::WindowStateChange:
        if (m_restored) {
            saveWindow();
            m_settings.save();
        }
        break;
    case QEvent::Close:
        saveAll(); // before the window's own close handling, which may end the program
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
