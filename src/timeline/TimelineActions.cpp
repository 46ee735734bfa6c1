#include "timeline/TimelineActions.h"

#include "platform/EventPump.h"
#include "timeline/LessonTimeline.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>

#include <cmath>

namespace {

// A second of playback at the chosen speed, in frames.
long oneSecond()
{
    return std::lround(EventPump::NormalRate * EventPump::instance().speed());
}

// Turns the given actions off while the menu bar holds the keyboard focus,
// so its arrow keys move between the menus rather than through the lesson.
class YieldToMenuBar : public QObject {
public:
    YieldToMenuBar(QMenuBar* bar, QList<QAction*> actions)
        : QObject(bar)
        , m_actions(std::move(actions))
    {
        bar->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            for (QAction* action : m_actions)
                action->setEnabled(event->type() == QEvent::FocusOut);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QList<QAction*> m_actions;
};

} // namespace

TimelineActions::TimelineActions(QMenuBar* bar, QMenu* animation, QAction* nextFrame, LessonTimeline& timeline)
{
    m_previous = new QAction(tr("Image précédente"), animation);
    m_previous->setShortcut(Qt::Key_Left);
    QObject::connect(m_previous, &QAction::triggered, [&timeline] { timeline.stepBack(); });
    animation->insertAction(nextFrame, m_previous);

    // After "Image suivante": restart, end, and a second either way.
    const QList<QAction*> items = animation->actions();
    const qsizetype next = items.indexOf(nextFrame);
    QAction* before = next + 1 < items.size() ? items.at(next + 1) : nullptr;
    auto add = [&](const QString& text, QKeySequence key, std::function<void()> run) {
        auto* action = new QAction(text, animation);
        action->setShortcut(key);
        QObject::connect(action, &QAction::triggered, [run] { run(); });
        animation->insertAction(before, action);
        return action;
    };
    // Page Down goes on and Page Up goes back, as a presentation clicker's
    // "next" and "back" send them.
    m_back = add(tr("Une seconde en arrière"), Qt::Key_PageUp, [&timeline] { timeline.jump(-oneSecond()); });
    m_forward = add(tr("Une seconde en avant"), Qt::Key_PageDown, [this, &timeline] {
        if (!m_forwardFirst || !m_forwardFirst())
            timeline.jump(oneSecond());
    });
    m_restart = add(tr("Recommencer la leçon"), Qt::Key_Home, [&timeline] { timeline.restart(); });
    m_end = add(tr("Aller à la fin"), Qt::Key_End, [&timeline] { timeline.goToEnd(); });

    new YieldToMenuBar(bar, {nextFrame, m_previous, m_back, m_forward, m_restart, m_end});

    animation->addSeparator();
    m_newLessonStops = animation->addAction(tr("Une nouvelle leçon arrête la leçon en cours"));
    m_newLessonStops->setCheckable(true);
    m_newLessonStops->setChecked(timeline.newLessonStops());
    QObject::connect(m_newLessonStops, &QAction::toggled,
                     [&timeline](bool stops) { timeline.setNewLessonStops(stops); });
}
