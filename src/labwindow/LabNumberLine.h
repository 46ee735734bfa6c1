#pragma once
// A line of words around one number, written frame after frame (the
// observer's time, "t′ = 1,25 s"): the words come laid out from a cache and
// the number is written glyph by glyph, so a new number lays nothing out.

#include "labwindow/LabNumberRun.h"
#include "labwindow/LabTextCache.h"

#include <QString>

class QFont;
class QPainter;

class LabNumberLine {
public:
    struct Parts {
        QString before, number, after;
        QString whole() const { return before + number + after; }
    };
    // `format` with "%1" the number and "%2" `second`, cut around the
    // number; a format with "%2" before "%1" is kept whole, with no number.
    static Parts split(const QString& format, const QString& number, const QString& second);

    // Whether the line can be written so: every character of its number
    // held by the glyph table. Otherwise it is to be laid out whole.
    bool holds(const Parts& parts, const QFont& font);
    double width(const Parts& parts, const QFont& font);
    // Writes the line with its baseline's left end at `baseline`, in the
    // painter's font and pen, as QPainter::drawText writes the whole.
    void draw(QPainter& painter, QPointF baseline, const Parts& parts);

private:
    LabTextCache m_words;
    LabNumberRun m_numbers;
};
