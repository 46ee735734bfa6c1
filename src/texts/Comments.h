#pragma once
// The explanatory texts shown in the comment panel, and the speed formula
// line that closes the relative-velocity topic. Written in French, translated
// through Qt's translation system. No state: every read builds its text anew.
// A line break inside a text is one carriage return (code 13), never a line
// feed. Each text is one translation unit, so a translator sees it whole.

#include "platform/Numbers.h"

#include <QCoreApplication>
#include <QString>

class Label;

class Comments {
    Q_DECLARE_TR_FUNCTIONS(Comments)

public:
    // Writes "V = <distance> m / (<clock1> - <clock2>) s  =  <speed> m/s" into
    // lblComnt. clock1 is the later reading, clock2 the earlier one, in
    // seconds; distance is in metres. The speed is rounded to one decimal.
    void VelocityTrain(Label& lblComnt, num::Single distance, num::Int16 clock1, num::Int16 clock2) const;

    // Texts of the topics. Titel1..Titel3 and Title4..Title8 are both the
    // names the topics use.
    QString Titel1() const; // relative velocity, rails frame
    QString Titel2() const; // relative velocity, train frame
    QString Titel3() const; // moving length
    QString Title4() const; // time dilation, start
    QString Title5() const; // time dilation, "Interprétation"
    QString Title6() const; // train-frame reading, start
    QString Title7() const; // train-frame reading, end
    QString Title8() const; // time dilation, "Question"
};
