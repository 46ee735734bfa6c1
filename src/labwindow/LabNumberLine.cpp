/*
 * Writes a line whose words seldom change around a number that often does. split() cuts the format
 * once into three parts; holds() then tells whether the number can be written from glyphs, and
 * should be asked before width() or draw(), which measure and write the parts from left to right.
 */
#include "labwindow/LabNumberLine.h"

#include <QPainter>

#include <algorithm>

LabNumberLine::Parts LabNumberLine::split(const QString& format, const QString& number, const QString& second)
{
    const qsizetype at = format.indexOf(QLatin1String("%1"));
    const QString before = format.left(std::max<qsizetype>(at, 0));
    // A format whose second argument comes first is kept whole.
    if (at < 0 || before.contains(QLatin1String("%2")))
        return {format.arg(number, second), QString(), QString()};
    // With "t = %1 s", `at` is 4, so `before` is "t = " and this leaves " s". The "%2" is looked
    // for first because QString::arg warns when it finds no place to fill.
    QString after = format.mid(at + 2);
    if (after.contains(QLatin1String("%2")))
        after = after.arg(second);
    return {before, number, after};
}

bool LabNumberLine::holds(const Parts& parts, const QFont& font)
{
    return m_numbers.holds(parts.number, font);
}

double LabNumberLine::width(const Parts& parts, const QFont& font)
{
    // One at a time: a text from the cache holds only until the next.
    double width = m_words.text(parts.before, font).size().width();
    width += m_numbers.width(parts.number, font);
    return width + m_words.text(parts.after, font).size().width();
}

void LabNumberLine::draw(QPainter& painter, QPointF baseline, const Parts& parts)
{
    const QFont& font = painter.font();
    double numberLeft = baseline.x();
    if (!parts.before.isEmpty()) {
        const QStaticText& before = m_words.text(parts.before, font);
        m_words.draw(painter, baseline, before);
        numberLeft += before.size().width();
    }
    // The number's own advance places the words after it.
    const double numberWidth = m_numbers.draw(painter, QPointF(numberLeft, baseline.y()), parts.number);
    if (parts.after.isEmpty())
        return;
    const QPointF afterAt(numberLeft + numberWidth, baseline.y());
    m_words.draw(painter, afterAt, m_words.text(parts.after, font));
}
