#include "desktop/RememberedState.h"

#include "desktop/RememberedWindow.h"
#include "desktop/Settings.h"
#include "handout/HandoutSaver.h"
#include "platform/EventPump.h"
#include "platform/Screen.h"
#include "platform/WindowFit.h"

#include <QAction>
#include <QActionGroup>
#include <QDataStream>
#include <QEvent>
#include <QMainWindow>
#include <QMargins>

#include <algorithm>

namespace {

// An index into the pump's speeds, used when no speed is stored.
constexpr int NormalSpeedIndex = 2;
constexpr double MinZoom = 0.25, MaxZoom = 4.0;
constexpr int SettleMs = 500; // after the last move or resize

// The largest size a window of ours ever asks for, whatever the screen.
constexpr int MaxSide = 16384;

} // namespace

RememberedState::RememberedState(RememberedWindow& main, Settings& settings)
    : m_main(main)
    , m_settings(settings)
{
    // Each move or resize restarts the timer, so a drag sending an event every 20 ms causes one
    // write, 500 ms after the last event.
    m_settle.setSingleShot(true);
    m_settle.setInterval(SettleMs);
    connect(&m_settle, &QTimer::timeout, this, [this] {
        saveWindow();
        write();
    });

    restoreZoomAndSpeed();
    for (const auto& option : m_main.rememberedOptions())
        rememberOption(option.first, option.second);
    for (const auto& choice : m_main.rememberedChoices())
        rememberChoice(choice.first, choice.second);

    const auto saveChosen = [this] {
        saveChoice();
        write();
    };
    // Qt calls slots in the order they were connected, so saveChosen sees the new placing only if
    // the window connected its own handler before this object was made. The same holds for the
    // zoom and speed commands below.
    connect(m_main.fitAction(), &QAction::triggered, this, saveChosen);
    // toggled() rather than triggered(), so a change of mode made by the program is stored too.
    connect(m_main.presentationAction(), &QAction::toggled, this, [this] {
        saveWindow();
        write();
    });
    for (QAction* zoom : m_main.zoomActions())
        connect(zoom, &QAction::triggered, this, saveChosen);
    for (QAction* speed : m_main.speedActions())
        connect(speed, &QAction::triggered, this, [this] { saveSpeed(); });

    m_main.window()->installEventFilter(this);
    EventPump::instance().onQuit([this] { saveAll(); });
}

RememberedState::~RememberedState()
{
    // The quit callback captures this object, so it must not outlive it. The next line still uses
    // the main window, which therefore has to be alive here.
    EventPump::instance().onQuit(nullptr);
    m_main.window()->removeEventFilter(this);
}

void RememberedState::restoreZoomAndSpeed()
{
    EventPump& pump = EventPump::instance();
    const int speed = m_settings.intValue(QLatin1String(Settings::Key::SpeedIndex), NormalSpeedIndex, 0,
                                          EventPump::SpeedCount - 1);
    // The speed is reached by steps from the normal one, and at most one of the two loops runs:
    // from index 2, a stored 1 takes a single slower().
    pump.normalSpeed();
    while (pump.speedIndex() < speed)
        pump.faster();
    while (pump.speedIndex() > speed)
        pump.slower();

    // With no choice saved, the stage keeps its start-up placing: the design
    // place, scaled down only on a screen too small for it.
    if (m_settings.boolValue(QLatin1String(Settings::Key::FitToWindow), false))
        m_main.fitToWindow();
    else if (m_settings.contains(QLatin1String(Settings::Key::Zoom)))
        m_main.setZoom(m_settings.realValue(QLatin1String(Settings::Key::Zoom), 1.0, MinZoom, MaxZoom));
}

std::optional<QRect> RememberedState::normalGeometry(const QByteArray& saved)
{
    // The layout of QWidget::saveGeometry(): magic number, version, frame
    // geometry, then the normal geometry.
    if (saved.size() < 4 + 2 + 2 + 16 + 16)
        return std::nullopt;
    // The size test above asks for 40 bytes: 4 for the magic number, 2 for each half of the
    // version and 16 for each rectangle of four 32-bit integers. Empty settings fail it, which
    // leaves the window at its start-up place. Whatever follows the two rectangles is not read.
    QDataStream stream(saved);
    stream.setVersion(QDataStream::Qt_4_0);
    quint32 magic = 0;
    quint16 major = 0, minor = 0;
    QRect frame, normal;
    stream >> magic >> major >> minor >> frame >> normal;
    if (magic != 0x1D9D0CB || major < 1 || major > 3 || stream.status() != QDataStream::Ok)
        return std::nullopt;
    // The rectangle is returned as stored; judging its size is left to checked().
    return normal;
}

std::optional<QRect> RememberedState::checked(const QRect& geometry, const QRect& available, const QMargins& frame)
{
    if (geometry.width() <= 0 || geometry.height() <= 0 || geometry.width() > MaxSide ||
        geometry.height() > MaxSide || available.isEmpty())
        return std::nullopt;
    // Small sizes are raised first, so 200 by 250 becomes 400 by 300. The position passed is the
    // outer frame's corner: a client x of 108 with a left margin of 8 gives 100.
    const WindowFit::Rect client = WindowFit::clientInside(
        {available.x(), available.y(), available.width(), available.height()},
        {frame.left(), frame.top(), frame.right(), frame.bottom()}, std::max(geometry.width(), MinWidth),
        std::max(geometry.height(), MinHeight), false, geometry.x() - frame.left(), geometry.y() - frame.top());
    return QRect(client.x, client.y, client.width, client.height);
}

void RememberedState::restoreWindow(bool fullScreen)
{
    QMainWindow* window = m_main.window();
    const QByteArray geometry = m_settings.bytes(QLatin1String(Settings::Key::WindowGeometry));
    if (const auto normal = normalGeometry(geometry)) {
        // Only the normal place and size: full screen is ours to set, below,
        // the way the user's own command does it.
        const QRect outer = window->frameGeometry(), inner = window->geometry();
        const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                             outer.bottom() - inner.bottom());
        const WindowFit::Rect area = Screen::availableArea();
        if (const auto inside = checked(*normal, QRect(area.x, area.y, area.width, area.height), frame))
            m_main.setWindowGeometry(*inside); // kept when a window manager frames the window later
    }
    const bool wanted = fullScreen || m_settings.boolValue(QLatin1String(Settings::Key::FullScreen), false);
    if (wanted)
        m_main.setFullScreen(true);
    QAction* presentation = m_main.presentationAction();
    if (m_settings.boolValue(QLatin1String(Settings::Key::Presentation), false) && !presentation->isChecked())
        presentation->trigger();
    m_restored = true;
}

void RememberedState::rememberOption(QAction* option, const QString& key)
{
    m_settings.keep(key);
    // The option's present state is the fallback when nothing is stored. The handler is connected
    // afterwards, so restoring a value does not write it back.
    option->setChecked(m_settings.boolValue(key, option->isChecked()));
    connect(option, &QAction::toggled, this, [this, key](bool checked) {
        m_settings.setValue(key, checked);
        write();
    });
}

// A word that names none of the group's actions keeps the one checked.
void RememberedState::rememberChoice(QActionGroup* group, const QString& key)
{
    QStringList names;
    const QList<QAction*> actions = group->actions();
    // Object names, unlike the menu texts, do not change with the language.
    for (const QAction* action : actions)
        names << action->objectName();
    const QAction* checked = group->checkedAction();
    const QString chosen = m_settings.choice(key, checked ? checked->objectName() : QString(), names);
    for (QAction* action : actions) {
        if (action->objectName() == chosen)
            action->setChecked(true);
        // In an exclusive group a new choice toggles two actions, the old one off and the new one
        // on; only the latter is stored.
        connect(action, &QAction::toggled, this, [this, key, action](bool on) {
            if (!on)
                return;
            m_settings.setValue(key, action->objectName());
            write();
        });
    }
}

// The user's own choice only: a zoom that a small window forces is not one.
void RememberedState::saveChoice()
{
    const Frame::Placing chosen = m_main.chosenPlacing();
    // The zoom key exists only for a fixed zoom. With neither fit nor zoom chosen, the key is
    // removed and restoreZoomAndSpeed() leaves the start-up placing as it is.
    m_settings.setValue(QLatin1String(Settings::Key::FitToWindow), chosen.mode == StageFit::Mode::Fitted);
    if (chosen.mode == StageFit::Mode::Fixed)
        m_settings.setValue(QLatin1String(Settings::Key::Zoom), chosen.zoom);
    else
        m_settings.remove(QLatin1String(Settings::Key::Zoom));
}

void RememberedState::saveSpeed()
{
    m_settings.setValue(QLatin1String(Settings::Key::SpeedIndex), EventPump::instance().speedIndex());
    write();
}

void RememberedState::saveWindow()
{
    // Before the remembered place is restored, the window's place is only the
    // start-up one: writing it would lose what the user left.
    if (!m_restored)
        return;
    const QMainWindow* window = m_main.window();
    const bool presentation = m_main.presentationAction()->isChecked();
    // The saved bytes hold the normal geometry even while the window is full screen, and that is
    // the part normalGeometry() reads back.
    m_settings.setValue(QLatin1String(Settings::Key::WindowGeometry), window->saveGeometry());
    // Presentation mode brings its own full screen back with it.
    m_settings.setValue(QLatin1String(Settings::Key::FullScreen), window->isFullScreen() && !presentation);
    m_settings.setValue(QLatin1String(Settings::Key::Presentation), presentation);
}

void RememberedState::saveAll()
{
    saveWindow();
    // Stored directly, because saveSpeed() would write the file one more time.
    m_settings.setValue(QLatin1String(Settings::Key::SpeedIndex), EventPump::instance().speedIndex());
    saveChoice();
    write();
}

void RememberedState::write()
{
    if (m_settings.save() || m_told)
        return;
    m_told = true;
    m_main.tell(tr("Les réglages ne peuvent pas être enregistrés dans « %1 » : %2 Ils seront perdus à la fin.")
                    .arg(m_settings.fileName(), HandoutSaver::whyNotWritten(m_settings.fileName())));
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
            // A change of state is a single event, so it is saved without waiting for the timer.
            saveWindow();
            write();
        }
        break;
    case QEvent::Close:
        saveAll(); // before the window's own close handling, which may end the program
        break;
    default:
        break;
    }
    // The filter only observes: events go on to the window through the base class, which does not
    // hold them back.
    return QObject::eventFilter(watched, event);
}
