/*
 * Builds the spoken form of a clock label: a factory pairs a phrase with the name captions may
 * start with, and the call operator strips that name and joins the phrase to the remaining
 * reading.
 */
#include "shell/ClockLabelName.h"

ClockLabelName::ClockLabelName(const char* spoken, const QString& shown)
    : m_spoken(spoken)
    , m_shown(shown)
{
}

ClockLabelName ClockLabelName::letter(const QString& letter)
{
    // QT_TR_NOOP only marks the phrase for translation; operator() looks it up at each call.
    return {QT_TR_NOOP("Horloge %1"), letter};
}

ClockLabelName ClockLabelName::person(const QString& name)
{
    return {QT_TR_NOOP("Horloge de %1"), name};
}

ClockLabelName ClockLabelName::trainClock()
{
    return {QT_TR_NOOP("Horloge du train"), QString()};
}

ClockLabelName ClockLabelName::onlyClock()
{
    return {QT_TR_NOOP("Horloge"), QString()};
}

ClockLabelName ClockLabelName::distance()
{
    return {QT_TR_NOOP("Distance entre les horloges"), QString()};
}

QString ClockLabelName::operator()(const QString& caption) const
{
    QString reading = caption.trimmed();
    // With "A" as the name, "A 5 s" leaves "5 s", but "AB 5 s" stays whole because the space must
    // match too.
    if (!m_shown.isEmpty()) {
        if (reading == m_shown)
            reading.clear();
        else if (reading.startsWith(m_shown + QLatin1Char(' ')))
            reading = reading.mid(m_shown.size() + 1).trimmed();
    }
    const QString spoken = m_shown.isEmpty() ? tr(m_spoken) : tr(m_spoken).arg(m_shown);
    if (reading.isEmpty())
        return spoken;
    //: A clock's name, then what its label shows: "Horloge A : 10 s".
    return tr("%1 : %2").arg(spoken, reading);
}
