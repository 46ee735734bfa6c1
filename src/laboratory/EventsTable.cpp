/*
 * Copies an Experiment into rows that can be sorted and written out without going back to it. A
 * row's coordinates follow the order of the frame names and its readings that of the clock names,
 * and toTsv() relies on this to keep cells under their headings. Sorting moves whole rows, and the
 * event index kept in each one is what restores the original order.
 */
#include "laboratory/EventsTable.h"

#include "laboratory/Decimal.h"

#include <QCoreApplication>

#include <algorithm>

namespace laboratory {

EventsTable::EventsTable(const Experiment& experiment, Language language)
    : m_language(language)
{
    for (const Frame& frame : experiment.scenario().frames)
        m_frameNames << frame.name.in(language);
    for (const ClockLine& clock : experiment.clocks())
        m_clockNames << clock.name.in(language);
    for (const Pulse& pulse : experiment.pulses())
        m_pulseNames << pulse.name.in(language);
    // An experiment without scenario frames still has one default frame, which has no name. The
    // loop below stops at the shorter count, so no coordinate lacks a heading.
    const int frames = int(experiment.frames().size());
    for (int e = 0; e < int(experiment.events().size()); ++e) {
        const Event& event = experiment.events()[e];
        Row row;
        row.event = e;
        if (event.kind == Event::Kind::Reception) {
            row.receiver = event.clock;
            row.pulse = event.pulse;
        } else {
            row.name = event.name.in(language);
        }
        for (int f = 0; f < frames && f < int(m_frameNames.size()); ++f)
            row.coordinates.push_back(experiment.coordinates(event, f));
        for (int c = 0; c < int(experiment.clocks().size()); ++c)
            row.readings.push_back(experiment.reading(c, event));
        m_rows.push_back(row);
    }
    sortByTime(0);
}

QString EventsTable::name(const Row& row) const
{
    // The indices stay at -1 for a named event or a flash, which therefore returns its stored
    // name.
    if (row.receiver < 0 || row.receiver >= m_clockNames.size() || row.pulse < 0 || row.pulse >= m_pulseNames.size())
        return row.name;
    return receptionName(m_clockNames[row.receiver], m_pulseNames[row.pulse], m_language);
}

void EventsTable::sortByTime(int frame)
{
    // Rows hold one coordinate for each frame name, so this check also covers the indexing in the
    // comparison.
    if (frame < 0 || frame >= int(m_frameNames.size()))
        return;
    // Being stable, sorting by frame 1 after frame 0 leaves events simultaneous in frame 1 in
    // their frame 0 order.
    std::stable_sort(m_rows.begin(), m_rows.end(), [frame](const Row& a, const Row& b) {
        return a.coordinates[frame].t < b.coordinates[frame].t;
    });
}

void EventsTable::sortAsListed()
{
    std::sort(m_rows.begin(), m_rows.end(), [](const Row& a, const Row& b) { return a.event < b.event; });
}

QString EventsTable::toTsv() const
{
    const QChar tab(QLatin1Char('\t'));
    QStringList header{QCoreApplication::translate("laboratory::EventsTable", "événement")};
    for (const QString& frame : m_frameNames)
        header << QStringLiteral("t (%1)").arg(frame) << QStringLiteral("x (%1)").arg(frame);
    for (const QString& clock : m_clockNames)
        header << QStringLiteral("τ (%1)").arg(clock);
    QString text = header.join(tab) + QLatin1Char('\n');
    for (const Row& row : m_rows) {
        QStringList cells{name(row)};
        for (const spacetime::Point& p : row.coordinates)
            cells << decimalText(p.t) << decimalText(p.x);
        // A clock that is not at the event gives an empty cell, not a missing one, so later
        // columns stay aligned.
        for (const std::optional<double>& reading : row.readings)
            cells << (reading ? decimalText(*reading) : QString());
        text += cells.join(tab) + QLatin1Char('\n');
    }
    return text;
}

} // namespace laboratory
