#include "shell/ClockLabelName.h"

ClockLabelName::ClockLabelName(const QString& spoken, const QString& shown)
    : m_spoken(spoken)
    , m_shown(shown)
{
}

ClockLabelName ClockLabelName::letter(const QString& letter)
{
    return {tr("Horloge %1").arg(letter), letter};
}

ClockLabelName ClockLabelName::person(const QString& name)
{
    return {tr("Horloge de %1").arg(name), name};
}

ClockLabelName ClockLabelName::trainClock()
{
    return {tr("Horloge du train"), QString()};
}

ClockLabelName ClockLabelName::onlyClock()
{
    return {tr("Horloge"), QString()};
}

ClockLabelName ClockLabelName::distance()
{
    return {tr("Distance entre les horloges"), QString()};
}

QString ClockLabelName::operator()(const QString& caption) const
{
    QString reading = caption.trimmed();
    if (!m_shown.isEmpty()) {
        if (reading == m_shown)
            reading.clear();
        else if (reading.startsWith(m_shown + QLatin1Char(' ')))
            reading = reading.mid(m_shown.size() + 1).trimmed();
    }
    if (reading.isEmpty())
        return m_spoken;
    //: A clock's name, then what its label shows: "Horloge A : 10 s".
    return tr("%1 : %2").arg(m_spoken, reading);
}
