#pragma once
// The table "Événements" of the spacetime window: one row per event the
// animation has reached, in the order of time in the frame the diagram
// shows; what each clock on the event's worldlines reads there, then t and x
// in the frame at rest and t′ and x′ in the moving frame.

#include "spacetime/LessonModel.h"

#include <QAbstractTableModel>
#include <QLocale>
#include <vector>

class SpacetimeEventsTable : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit SpacetimeEventsTable(QObject* parent = nullptr);

    // Rows change only when the lesson or the number of reached events does.
    void show(const spacetime::LessonModel* lesson, long frame);
    // Rows in the order of time in `frame` (events at one instant keep the
    // order the animation reaches them).
    void setFrame(spacetime::Referential frame);
    // Headers and event names again, in the language now chosen.
    void retranslate();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The table as tab-separated text, header row first, numbers as the
    // language writes them.
    QString text() const;
    // The table as CSV for spreadsheets: commas, fields quoted where needed,
    // numbers with a decimal point and no grouping.
    QString csv() const;

    // The event shown on a row, as an index into the lesson's events.
    int eventAt(int row) const { return m_order.at(std::size_t(row)); }
    // The row of an event, -1 when it is not in the table (not reached yet).
    int rowOf(int event) const;
    // An event's name and its coordinates in both frames, on three lines:
    // the tooltip of its row and of the diagram when it is selected.
    static QString tip(const spacetime::LessonModel& lesson, int event, const QLocale& locale = QLocale());
    // The same on one line, as a screen reader says it.
    static QString spoken(const spacetime::LessonModel& lesson, int event, const QLocale& locale = QLocale());
    // The first `count` events of the lesson (those reached) in the order
    // of time in `frame`; events at one instant keep the order the
    // animation reaches them. The table's rows and the diagram's arrow keys
    // go in this order.
    static std::vector<int> timeOrder(const spacetime::LessonModel& lesson, int count, spacetime::Referential frame);

    // A number as the table writes it: three decimals at most, grouped as
    // the locale groups thousands.
    static QString number(double value, const QLocale& locale = QLocale());

private:
    QString cell(int row, int column, const QLocale& locale) const;
    QString header(int column) const;
    int clockColumn(int column) const; // the worldline of a reading column, or -1
    void sort();

    const spacetime::LessonModel* m_lesson = nullptr;
    int m_rows = 0;
    spacetime::Referential m_frame = spacetime::Referential::Rest;
    std::vector<int> m_order;  // event indexes, row by row
    std::vector<int> m_clocks; // worldline indexes of the clock columns
};
