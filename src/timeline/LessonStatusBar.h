#pragma once
// The status bar of the main window: the running lesson's name, "Pause", the
// speed when it is not x1, the lesson an interruption will go back to, and the
// position "image 412 / 1365" with a slider that moves the lesson there when
// dragged or clicked. It is the window's own QStatusBar, so it stays at the
// bottom of the window in every size.

#include <QCoreApplication>
#include <QString>

class LessonTimeline;
class QLabel;
class QMainWindow;
class QSlider;

class LessonStatusBar {
    Q_DECLARE_TR_FUNCTIONS(LessonStatusBar)

public:
    LessonStatusBar(QMainWindow* window, LessonTimeline& timeline);
    ~LessonStatusBar();
    LessonStatusBar(const LessonStatusBar&) = delete;
    LessonStatusBar& operator=(const LessonStatusBar&) = delete;

    // Shows the time line's and the pump's state now.
    void refresh();

    // The texts shown, for tests.
    QString lessonText() const;
    QString stateText() const;
    QString positionText() const;
    QString resumeText() const;
    QSlider* slider() const { return m_slider; }
    QLabel* positionLabel() const { return m_position; }

    // "Pause" and the speed, as the status bar writes them.
    static QString stateFor(bool paused, int speedIndex);

private:
    LessonTimeline& m_timeline;
    QLabel* m_lesson;
    QLabel* m_state;
    QLabel* m_resumes;
    QLabel* m_position;
    QSlider* m_slider;
    // Sizes the position label for `format` (empty: no lesson) and `frames`.
    void keepPositionWidth(const QString& format, long frames);

    bool m_replayQueued = false;
    // What the position label is sized for.
    QString m_sizedFormat;
    long m_sizedFrames = -1;
};
