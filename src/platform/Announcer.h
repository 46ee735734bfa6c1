#pragma once
// What changes on screen, said to a screen reader: a notification object of
// the window, invisible, that shows anew with each sentence, which screen
// readers (Orca through AT-SPI, and others through their own bridges) read
// out as it appears. While a lesson or the laboratory plays, sentences come
// at most once a second: the last one waiting is said when the second is up.

#include <QElapsedTimer>
#include <QString>
#include <QWidget>

class QTimer;

class Announcer : public QWidget {
    Q_OBJECT
public:
    static constexpr int MinimumGapMs = 1000;

    explicit Announcer(QWidget* window);

    // Says it now, whatever came just before (a command the user gave).
    void say(const QString& sentence);
    // Says it now, or when a second has passed since the last sentence; a
    // later one waiting in its place replaces it.
    void sayInTurn(const QString& sentence);

    // The last sentence said, and whether one waits for its turn.
    QString lastSaid() const { return m_said; }
    bool waiting() const { return !m_waiting.isEmpty(); }
    // What is said next: the sentence waiting its turn, else the last said.
    QString next() const { return m_waiting.isEmpty() ? m_said : m_waiting; }

protected:
    void paintEvent(QPaintEvent*) override {}

private:
    void sayNow(const QString& sentence);

    QString m_said;
    QString m_waiting;
    QElapsedTimer m_since;
    QTimer* m_timer;
};
