#pragma once
// The status bar of the main window: the running lesson's name, "Pause", the
// speed when it is not x1, the lesson an interruption will go back to, a
// message said in passing, and the position "image 412 / 1365" with a slider
// that moves the lesson there when dragged or clicked. It is the window's own
// QStatusBar, so it stays at the bottom of the window in every size. Each text
// has a place of its own in the bar, so none is drawn over another.

#include <QCoreApplication>
#include <QString>

#include <functional>

class LessonTimeline;
class QLabel;
class QMainWindow;
class QSlider;
class QStatusBar;
class QTimer;

class LessonStatusBar {
    Q_DECLARE_TR_FUNCTIONS(LessonStatusBar)

public:
    LessonStatusBar(QMainWindow* window, LessonTimeline& timeline);
    ~LessonStatusBar();
    LessonStatusBar(const LessonStatusBar&) = delete;
    LessonStatusBar& operator=(const LessonStatusBar&) = delete;

    // Shows the time line's and the pump's state now.
    void refresh();

    // Says message after the lesson's texts for ms milliseconds (cut in the
    // middle when the bar is short of room); a new message replaces it.
    static constexpr int MessageMs = 20000;
    void tell(const QString& message, int ms = MessageMs);

    // While a lesson plays on from one frame to the next, the position and
    // the slider are written on every sixth frame only (ten times a second
    // at the normal pace): the bar's text and slider would otherwise be
    // painted again on every frame, as much work as the picture itself. A
    // pause, a step, a move, a new or ended lesson shows the frame at once.
    static constexpr int FramesPerPositionUpdate = 6;

    // The texts shown, for tests.
    QString lessonText() const;
    QString stateText() const;
    QString positionText() const;
    QString resumeText() const;
    QString messageText() const;
    QSlider* slider() const { return m_slider; }
    QLabel* positionLabel() const { return m_position; }

    // "Pause" and the speed, as the status bar writes them.
    static QString stateFor(bool paused, int speedIndex);

    // Told the lesson's title when a lesson comes to its end.
    void onEnded(std::function<void(const QString&)> handler) { m_ended = std::move(handler); }

private:
    LessonTimeline& m_timeline;
    QStatusBar* m_bar;
    QLabel* m_lesson;
    QLabel* m_state;
    QLabel* m_resumes;
    QLabel* m_message;
    QLabel* m_position;
    QSlider* m_slider;
    QTimer* m_messageTime;
    // The time line changed or showed a frame.
    void timelineChanged();
    void showTexts();
    // Sizes the position label for `format` (empty: no lesson) and `frames`.
    void keepPositionWidth(const QString& format, long frames);

    bool m_replayQueued = false;
    std::function<void(const QString&)> m_ended;
    bool m_wasEnded = false;
    // What the position label is sized for.
    QString m_sizedFormat;
    long m_sizedFrames = -1;
    // The frame and the lesson depth written last, and the frames played on
    // since without writing.
    long m_writtenFrame = -1;
    int m_writtenDepth = -1;
    int m_framesUnwritten = 0;
};
