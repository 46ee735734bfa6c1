#pragma once
// The laboratory's events table as the window shows it: a row an event, its
// name, then t and x in every frame of the scenario, then the reading of
// every clock it lies on, and, while « Ce que voit » names a clock, when
// that clock sees each event (its frame's time); rows in order of time in
// the chosen frame and numbers in the language's format. Copied as
// tab-separated text.

#include "laboratory/EventsTable.h"
#include "laboratory/SeenBy.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <memory>
#include <vector>

class LabEventsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Shows the events of `experiment` (none for a null one), sorted by time
    // in scenario frame `frame` (the reference frame when out of range).
    // The experiment shown before, asked again (a change of observer), is
    // only put in another order: the window makes a new experiment, while the
    // old one still lives, for every change of scenario or physics.
    // True when the rows were made afresh (a reset), false when the same
    // rows were only put in another order (a layout change).
    bool show(const laboratory::Experiment* experiment, int frame);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The clock (an Experiment::clocks index) whose sightings the last
    // column shows, « vu par … à »; -1 (the default) for no such column.
    void setSeenBy(int clock);
    int seenBy() const { return m_seenClock; }

    // The decimals shown (0 to 6, 2 unless set), at most: trailing zeros
    // are dropped. The copy keeps six.
    void setDecimals(int decimals);
    int decimals() const { return m_decimals; }

    // The cell's text, as shown.
    QString text(int row, int column) const;
    QString header(int column) const;
    // The table's row shown at `row`, or null.
    const laboratory::EventsTable::Row* row(int row) const;
    // The row that shows an event (an Experiment::events index), or -1.
    int rowOf(int event) const;
    // The row's event as a screen reader says it: its name, then its t and
    // x in each frame ("quai : t = 2,00, x = 1,00").
    QString spoken(int row) const;
    // The scenario's frames, in the table's order of columns.
    QStringList frameNames() const;
    // The header line, then a line a row, cells separated by tabs.
    QString toTsv() const;

private:
    // Sorts the rows by the frame's time unless that order is kept; returns
    // the index of the order.
    std::size_t sortedFor(int frame);
    QString cell(int row, int column, int decimals) const;
    // The columns before « vu par … à ».
    int tableColumns() const;
    void makeSeen();

    std::unique_ptr<laboratory::EventsTable> m_table;
    // Each frame's order (the table's row shown at each row), once sorted,
    // and the one shown.
    std::vector<std::vector<std::size_t>> m_orders;
    std::size_t m_shown = 0;
    const laboratory::Experiment* m_experiment = nullptr;
    laboratory::Language m_language = laboratory::Language::French;
    int m_decimals = 2;
    int m_seenClock = -1;
    std::unique_ptr<laboratory::SeenBy> m_seen;
};
