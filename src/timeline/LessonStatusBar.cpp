#include "timeline/LessonStatusBar.h"

#include "platform/EventPump.h"
#include "platform/GreyedReason.h"
#include "timeline/LessonTimeline.h"

#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QProxyStyle>
#include <QSignalBlocker>
#include <QSlider>
#include <QStatusBar>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// A click on the slider's groove moves the handle there at once (instead of a
// page at a time), so the teacher reaches any moment with one click.
class JumpToClickStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == QStyle::SH_Slider_AbsoluteSetButtons)
            return Qt::LeftButton;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// A one-line text that, given less room than it needs, shows its start and
// end around an ellipsis rather than its start alone: a message names a file
// in its middle and ends with what it means.
class PassingMessage : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QRect room = contentsRect();
        painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter,
                         fontMetrics().elidedText(text(), Qt::ElideMiddle, room.width()));
    }
};

} // namespace

LessonStatusBar::LessonStatusBar(QMainWindow* window, LessonTimeline& timeline)
    : m_timeline(timeline)
    , m_bar(window->statusBar())
{
    QStatusBar* bar = m_bar;
    m_lesson = new QLabel(bar);
    m_state = new QLabel(bar);
    m_resumes = new QLabel(bar);
    m_message = new PassingMessage(bar);
    m_position = new QLabel(bar);
    m_slider = new QSlider(Qt::Horizontal, bar);
    auto* style = new JumpToClickStyle;
    style->setParent(m_slider);
    m_slider->setStyle(style);
    m_slider->setFixedWidth(220); // the same place on every screen width
    m_slider->setFocusPolicy(Qt::NoFocus); // the keys stay with the lesson's buttons
    m_slider->setAccessibleName(tr("Position dans la leçon"));
    // The texts shrink (cut) rather than widen the window on a small screen.
    for (QLabel* label : {m_lesson, m_state, m_resumes, m_message, m_position})
        label->setMinimumWidth(1);
    bar->addWidget(m_lesson);
    bar->addWidget(m_state);
    bar->addWidget(m_resumes);
    bar->addWidget(m_message, 1);
    bar->addPermanentWidget(m_position);
    bar->addPermanentWidget(m_slider);
    m_messageTime = new QTimer(bar);
    m_messageTime->setSingleShot(true);
    QObject::connect(m_messageTime, &QTimer::timeout, [this] {
        m_message->clear();
        m_message->setToolTip(QString());
        showTexts();
    });
    // A message of the bar's own (an action's status tip) hides the texts
    // before it while it shows; the texts come back with it gone.
    QObject::connect(bar, &QStatusBar::messageChanged, [this] { showTexts(); });

    QObject::connect(m_slider, &QSlider::valueChanged, [this](int frame) {
        if (m_timeline.running()) {
            if (frame != m_timeline.frameShown())
                m_timeline.seek(frame); // only recorded: the lesson moves once its pump has control
        } else if (!m_replayQueued) {
            // The ended lesson plays again from the event loop, not from inside
            // the slider's own mouse handling; it goes to where the slider is then.
            m_replayQueued = true;
            QTimer::singleShot(0, m_slider, [this] {
                m_replayQueued = false;
                if (!m_timeline.running())
                    m_timeline.seek(m_slider->value());
            });
        }
    });
    m_timeline.onChanged([this] { timelineChanged(); });
    EventPump::instance().addStateListener(this, [this] { refresh(); });
    refresh();
}

LessonStatusBar::~LessonStatusBar()
{
    m_timeline.onChanged(nullptr);
    EventPump::instance().removeStateListeners(this);
}

QString LessonStatusBar::stateFor(bool paused, int speedIndex)
{
    static const char* const Speeds[] = {"×¼", "×½", "", "×2", "×4"};
    QStringList state;
    if (paused)
        state << tr("Pause");
    if (speedIndex != 2 && speedIndex >= 0 && speedIndex < EventPump::SpeedCount)
        state << tr("Vitesse %1").arg(QString::fromUtf8(Speeds[speedIndex]));
    return state.join(QStringLiteral(" — "));
}

void LessonStatusBar::timelineChanged()
{
    const long frame = m_timeline.frameShown();
    const bool playingOn = m_timeline.running() && !EventPump::instance().paused()
        && m_timeline.depth() == m_writtenDepth && frame == m_writtenFrame + m_framesUnwritten + 1
        && frame + 1 < m_timeline.frameCount();
    if (playingOn && ++m_framesUnwritten < FramesPerPositionUpdate)
        return;
    refresh();
}

void LessonStatusBar::refresh()
{
    m_writtenFrame = m_timeline.frameShown();
    m_writtenDepth = m_timeline.depth();
    m_framesUnwritten = 0;
    const EventPump& pump = EventPump::instance();
    const bool any = m_timeline.hasLesson();
    if (!any)
        m_lesson->setText(tr("Choisissez un sujet dans le menu « Sujets »"));
    else if (m_timeline.running())
        m_lesson->setText(m_timeline.title());
    else
        m_lesson->setText(tr("%1 (terminée)").arg(m_timeline.title()));
    const bool ended = any && !m_timeline.running();
    if (ended && !m_wasEnded && m_ended)
        m_ended(m_timeline.title());
    m_wasEnded = ended;
    m_state->setText(stateFor(pump.paused(), pump.speedIndex()));
    const QString interrupted = m_timeline.interruptedTitle();
    m_resumes->setText(interrupted.isEmpty() ? QString() : tr("« %1 » reprendra ensuite").arg(interrupted));
    showTexts();

    const long frames = m_timeline.frameCount();
    const QString format = any ? tr("image %1 / %2") : QString();
    keepPositionWidth(format, frames);
    // Counted from 1 for the reader: the last frame is "image N / N".
    m_position->setText(any ? format.arg(m_timeline.frameShown() + 1).arg(frames) : QString());
    const QSignalBlocker quiet(m_slider);
    m_slider->setEnabled(any);
    GreyedReason::set(m_slider, tr("Aucune leçon n'a encore été jouée."));
    m_slider->setRange(0, static_cast<int>(std::max(0L, frames - 1)));
    m_slider->setPageStep(static_cast<int>(std::lround(EventPump::NormalRate * pump.speed())));
    m_slider->setValue(static_cast<int>(m_timeline.frameShown()));
}

void LessonStatusBar::tell(const QString& message, int ms)
{
    m_message->setText(message);
    m_message->setToolTip(message);
    showTexts();
    m_messageTime->start(ms);
}

// The texts after the lesson's name show when they have something to say and
// the bar no message of its own.
void LessonStatusBar::showTexts()
{
    const bool room = m_bar->currentMessage().isEmpty();
    for (QLabel* label : {m_state, m_resumes, m_message})
        label->setVisible(room && !label->text().isEmpty());
}

// The position changes on every frame. A label of one fixed size for the
// whole lesson (as wide as its widest text) does not lay the status bar out
// again each time, which would cost more than the rest of the frame.
void LessonStatusBar::keepPositionWidth(const QString& format, long frames)
{
    if (format == m_sizedFormat && frames == m_sizedFrames)
        return;
    m_sizedFormat = format;
    m_sizedFrames = frames;
    int width = 1;
    if (!format.isEmpty()) {
        const int digits = static_cast<int>(QString::number(frames).size());
        for (QChar digit = u'0'; digit <= u'9'; digit = QChar(digit.unicode() + 1))
            width = std::max(width, m_position->fontMetrics().horizontalAdvance(
                                        format.arg(QString(digits, digit)).arg(frames)));
        width += 2 * m_position->margin() + 4;
    }
    m_position->setFixedSize(width, m_position->sizeHint().height());
}

QString LessonStatusBar::lessonText() const
{
    return m_lesson->text();
}

QString LessonStatusBar::stateText() const
{
    return m_state->text();
}

QString LessonStatusBar::positionText() const
{
    return m_position->text();
}

QString LessonStatusBar::resumeText() const
{
    return m_resumes->text();
}

QString LessonStatusBar::messageText() const
{
    return m_message->text();
}
