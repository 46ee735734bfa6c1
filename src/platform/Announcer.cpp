#include "platform/Announcer.h"

#include "platform/AccessibleRole.h"

#include <QAccessible>
#include <QTimer>

#include <utility>

Announcer::Announcer(QWidget* window)
    : QWidget(window)
    , m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("announcer"));
    AccessibleRole::set(this, QAccessible::Notification);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 1, 1);
    hide();
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, [this] {
        if (!m_waiting.isEmpty())
            sayNow(std::exchange(m_waiting, QString()));
    });
}

void Announcer::say(const QString& sentence)
{
    m_timer->stop();
    m_waiting.clear();
    sayNow(sentence);
}

void Announcer::sayInTurn(const QString& sentence)
{
    if (sentence.isEmpty())
        return;
    if (!m_since.isValid() || m_since.elapsed() >= MinimumGapMs) {
        say(sentence);
        return;
    }
    m_waiting = sentence;
    if (!m_timer->isActive())
        m_timer->start(int(MinimumGapMs - m_since.elapsed()));
}

void Announcer::sayNow(const QString& sentence)
{
    if (sentence.isEmpty())
        return;
    m_said = sentence;
    m_since.start();
    // Shown anew with its sentence as its name: the screen reader hears a
    // notification appear and reads it.
    hide();
    setAccessibleName(sentence);
    show();
    raise();
}
