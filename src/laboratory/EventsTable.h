#pragma once
// The events of an experiment as a table: a row an event with its name, its
// coordinates in every frame of the scenario, and the reading of every clock
// whose worldline it lies on. Written out as tab-separated text for the
// command line.

#include "laboratory/Experiment.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace laboratory {

class EventsTable {
public:
    struct Row {
        int event = -1; // Experiment::events index
        QString name;   // empty for a reception: see name()
        int receiver = -1, pulse = -1; // a reception's clock and pulse
        std::vector<spacetime::Point> coordinates; // one a scenario frame
        std::vector<std::optional<double>> readings; // one a clock
    };

    // Rows in order of reference time (events at the same time in the order
    // the experiment lists them), names in `language`.
    explicit EventsTable(const Experiment& experiment, Language language = Language::French);

    QStringList frameNames() const { return m_frameNames; }
    QStringList clockNames() const { return m_clockNames; }
    const std::vector<Row>& rows() const { return m_rows; }
    // The row's event's name. A reception's is made when asked, for the few
    // rows shown at a time rather than for thousands at once.
    QString name(const Row& row) const;

    // Orders the rows by their time in `frame` (stable).
    void sortByTime(int frame);
    // Back to the experiment's order of events.
    void sortAsListed();

    // Header, then one line a row.
    QString toTsv() const;

private:
    QStringList m_frameNames;
    QStringList m_clockNames;
    QStringList m_pulseNames;
    Language m_language;
    std::vector<Row> m_rows;
};

} // namespace laboratory
