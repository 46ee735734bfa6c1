#pragma once
// What a screen reader says for a clock label: which clock, then what the
// label shows, "Horloge A : 10 s", where the screen shows only "10 s" under
// clock A. A label that shows the clock's name itself ("A 5 s", "Bill 3 s")
// is read with that name once: "Horloge A : 5 s", "Horloge de Bill : 3 s".
// Given to Label::SetAccessibleNaming by the lessons that place the labels.

#include <QCoreApplication>
#include <QString>

class ClockLabelName {
    Q_DECLARE_TR_FUNCTIONS(ClockLabelName)

public:
    // A clock named by a letter beside it: "Horloge A".
    static ClockLabelName letter(const QString& letter);
    // A person's clock: "Horloge de Bill".
    static ClockLabelName person(const QString& name);
    // The clock at the front of the train.
    static ClockLabelName trainClock();
    // The only clock of a lesson.
    static ClockLabelName onlyClock();
    // The label between two clocks that gives the distance between them.
    static ClockLabelName distance();

    // The accessible name for a caption (line breaks already read as spaces).
    QString operator()(const QString& caption) const;

private:
    ClockLabelName(const char* spoken, const QString& shown);

    // The clock's name as read out, translated when it is read, so the name
    // follows a change of language; %1 is the shown name.
    const char* m_spoken;
    QString m_shown; // the name as captions show it before a reading, or empty
};
