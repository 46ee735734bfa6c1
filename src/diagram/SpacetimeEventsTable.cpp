#include "diagram/SpacetimeEventsTable.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

using namespace spacetime;

namespace {
constexpr int FixedColumns = 5; // event, t, x, t′, x′

QString translated(const char* text)
{
    return QCoreApplication::translate("Spacetime", text);
}
} // namespace

SpacetimeEventsTable::SpacetimeEventsTable(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void SpacetimeEventsTable::show(const LessonModel* lesson, long frame)
{
    const int rows = lesson ? lesson->reachedCount(frame) : 0;
    if (lesson == m_lesson && rows == m_rows)
        return;
    beginResetModel();
    if (lesson != m_lesson) {
        m_clocks.clear();
        if (lesson)
            for (std::size_t i = 0; i < lesson->worldlines.size(); ++i)
                if (lesson->worldlines[i].kind == WorldlineKind::Clock)
                    m_clocks.push_back(int(i));
    }
    m_lesson = lesson;
    m_rows = rows;
    endResetModel();
}

void SpacetimeEventsTable::retranslate()
{
    beginResetModel();
    endResetModel();
}

int SpacetimeEventsTable::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int SpacetimeEventsTable::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : FixedColumns + int(m_clocks.size());
}

QString SpacetimeEventsTable::number(double value, const QLocale& locale)
{
    double rounded = std::round(value * 1000) / 1000;
    if (rounded == 0)
        rounded = 0; // no "-0"
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(rounded, 'g', 15);
}

QString SpacetimeEventsTable::header(int column) const
{
    if (column == 0)
        return tr("Événement");
    if (!m_lesson)
        return {};
    const QString time = translated(m_lesson->units.time);
    const QString distance = translated(m_lesson->units.distance);
    switch (column) {
    case 1:
        return tr("t (%1)").arg(time);
    case 2:
        return tr("x (%1)").arg(distance);
    case 3:
        return tr("t′ (%1)").arg(time);
    case 4:
        return tr("x′ (%1)").arg(distance);
    default:
        break;
    }
    const int clock = m_clocks.at(std::size_t(column - FixedColumns));
    return tr("%1 (%2)").arg(translated(m_lesson->worldlines.at(std::size_t(clock)).name), time);
}

QString SpacetimeEventsTable::cell(int row, int column) const
{
    const SpacetimeEvent& e = m_lesson->events.at(std::size_t(row));
    const Point moving = m_lesson->in(Referential::Moving, e.rest);
    switch (column) {
    case 0:
        return translated(e.name);
    case 1:
        return number(e.rest.t);
    case 2:
        return number(e.rest.x);
    case 3:
        return number(moving.t);
    case 4:
        return number(moving.x);
    default:
        break;
    }
    const int clock = m_clocks.at(std::size_t(column - FixedColumns));
    if (std::find(e.worldlines.begin(), e.worldlines.end(), clock) == e.worldlines.end())
        return {};
    return number(m_lesson->reading(m_lesson->worldlines.at(std::size_t(clock)), e));
}

QVariant SpacetimeEventsTable::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_lesson)
        return {};
    if (role == Qt::DisplayRole)
        return cell(index.row(), index.column());
    if (role == Qt::TextAlignmentRole && index.column() > 0)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant SpacetimeEventsTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return header(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

QString SpacetimeEventsTable::text() const
{
    QString out;
    const int columns = columnCount();
    QStringList line;
    for (int c = 0; c < columns; ++c)
        line << header(c);
    out += line.join(QLatin1Char('\t')) + QLatin1Char('\n');
    for (int r = 0; r < m_rows; ++r) {
        line.clear();
        for (int c = 0; c < columns; ++c)
            line << cell(r, c);
        out += line.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return out;
}
