#pragma once
// The table "Événements" of the spacetime window: one row per event the
// animation has reached, with t and x in the frame at rest, t′ and x′ in the
// moving frame, and what each clock on the event's worldlines reads there.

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
    // Headers and event names again, in the language now chosen.
    void retranslate();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The table as tab-separated text, header row first, numbers as the
    // locale writes them.
    QString text() const;

    // A number as the table writes it: three decimals at most, no grouping.
    static QString number(double value, const QLocale& locale = QLocale());

private:
    QString cell(int row, int column) const;
    QString header(int column) const;

    const spacetime::LessonModel* m_lesson = nullptr;
    int m_rows = 0;
    std::vector<int> m_clocks; // worldline indexes of the clock columns
};
