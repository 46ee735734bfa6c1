#include "labwindow/LabEventsModel.h"

#include "labwindow/LabText.h"
#include "platform/AccessibleCell.h"

#include <algorithm>

using laboratory::EventsTable;

bool LabEventsModel::show(const laboratory::Experiment* experiment, int frame)
{
    const laboratory::Language language = labtext::language();
    const bool rebuilt = !experiment || !m_table || experiment != m_experiment || language != m_language;
    if (rebuilt) {
        beginResetModel();
        m_table.reset();
        m_orders.clear();
        m_shown = 0;
        if (experiment)
            m_table = std::make_unique<EventsTable>(*experiment, language);
        m_experiment = experiment;
        m_language = language;
        makeSeen();
        if (m_table) {
            m_orders.resize(std::max<std::size_t>(1, m_table->frameNames().size()));
            m_shown = sortedFor(frame);
        }
        endResetModel();
        return true;
    }
    // The same rows in another order: the views keep their columns, and the
    // current and selected rows follow their events.
    emit layoutAboutToBeChanged({}, VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<std::size_t> tableRows;
    tableRows.reserve(std::size_t(before.size()));
    for (const QModelIndex& index : before)
        tableRows.push_back(m_orders[m_shown][std::size_t(index.row())]);
    m_shown = sortedFor(frame);
    if (!before.isEmpty()) {
        const std::vector<std::size_t>& order = m_orders[m_shown];
        std::vector<int> rowOf(order.size());
        for (std::size_t row = 0; row < order.size(); ++row)
            rowOf[order[row]] = int(row);
        QModelIndexList after;
        after.reserve(before.size());
        for (qsizetype i = 0; i < before.size(); ++i)
            after.push_back(index(rowOf[tableRows[std::size_t(i)]], before[i].column()));
        changePersistentIndexList(before, after);
    }
    emit layoutChanged({}, VerticalSortHint);
    return false;
}

// The table keeps its rows in order of reference time; the rows shown are an
// order of their indices, stably sorted by the frame's time, which is much
// cheaper than moving thousands of rows. Each frame's order is kept, for the
// way back.
std::size_t LabEventsModel::sortedFor(int frame)
{
    const std::vector<EventsTable::Row>& rows = m_table->rows();
    const int frames = int(m_table->frameNames().size());
    // Frame 0, a negative index and one past the end share slot 0, which keeps the table's own
    // order.
    const std::size_t kept = frame > 0 && frame < frames ? std::size_t(frame) : 0;
    std::vector<std::size_t>& order = m_orders[kept];
    // A size that differs from the table's means this order has not been built yet.
    if (order.size() != rows.size()) {
        order.resize(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i)
            order[i] = i;
        if (kept > 0)
            std::stable_sort(order.begin(), order.end(), [&rows, kept](std::size_t a, std::size_t b) {
                // Events at equal times in this frame keep their order of reference time, as the
                // sort is stable and starts from the table's order.
                return rows[a].coordinates[kept].t < rows[b].coordinates[kept].t;
            });
    }
    return kept;
}

int LabEventsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_table ? 0 : int(m_table->rows().size());
}

int LabEventsModel::tableColumns() const
{
    return m_table ? 1 + 2 * int(m_table->frameNames().size()) + int(m_table->clockNames().size()) : 0;
}

int LabEventsModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_table)
        return 0;
    return tableColumns() + (m_seen ? 1 : 0);
}

void LabEventsModel::makeSeen()
{
    m_seen.reset();
    if (m_experiment && m_seenClock >= 0 && m_seenClock < int(m_experiment->clocks().size()))
        m_seen = std::make_unique<laboratory::SeenBy>(*m_experiment, m_seenClock);
}

void LabEventsModel::setSeenBy(int clock)
{
    if (clock == m_seenClock)
        return;
    beginResetModel();
    m_seenClock = clock;
    makeSeen();
    endResetModel();
}

QString LabEventsModel::header(int column) const
{
    if (!m_table || column < 0 || column >= columnCount())
        return QString();
    if (column == 0)
        return tr("Événement");
    if (column == tableColumns())
        return tr("vu par %1 à").arg(m_table->clockNames().at(m_seen->clock()));
    const int frames = int(m_table->frameNames().size());
    if (column <= 2 * frames) {
        const QString frame = m_table->frameNames().at((column - 1) / 2);
        return (column % 2 ? tr("t (%1)") : tr("x (%1)")).arg(frame);
    }
    return tr("τ (%1)").arg(m_table->clockNames().at(column - 1 - 2 * frames));
}

const laboratory::EventsTable::Row* LabEventsModel::row(int row) const
{
    if (!m_table || row < 0 || row >= rowCount())
        return nullptr;
    return &m_table->rows()[m_orders[m_shown][std::size_t(row)]];
}

int LabEventsModel::rowOf(int event) const
{
    for (int r = 0; r < rowCount(); ++r)
        if (row(r)->event == event)
            return r;
    return -1;
}

QString LabEventsModel::spoken(int row) const
{
    if (!m_table || row < 0 || row >= rowCount())
        return QString();
    QStringList parts{text(row, 0)};
    const QStringList frames = m_table->frameNames();
    for (int f = 0; f < int(frames.size()); ++f)
        parts << tr("%1 : t = %2, x = %3").arg(frames[f], text(row, 1 + 2 * f), text(row, 2 + 2 * f));
    return parts.join(QStringLiteral(" ; "));
}

QStringList LabEventsModel::frameNames() const
{
    return m_table ? m_table->frameNames() : QStringList();
}

void LabEventsModel::setDecimals(int decimals)
{
    decimals = std::clamp(decimals, 0, 6);
    if (decimals == m_decimals)
        return;
    m_decimals = decimals;
    if (rowCount() > 0)
        emit dataChanged(index(0, 1), index(rowCount() - 1, columnCount() - 1), {Qt::DisplayRole});
}

QString LabEventsModel::text(int row, int column) const
{
    return cell(row, column, m_decimals);
}

QString LabEventsModel::cell(int row, int column, int decimals) const
{
    if (!m_table || row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return QString();
    const EventsTable::Row& r = m_table->rows()[m_orders[m_shown][std::size_t(row)]];
    if (column == 0)
        return m_table->name(r);
    if (column == tableColumns()) {
        const std::optional<laboratory::Sighting>& seen = m_seen->sightings()[std::size_t(r.event)];
        return seen ? labtext::number(seen->time, m_language, decimals) : QString();
    }
    const int frames = int(r.coordinates.size());
    if (column <= 2 * frames) {
        const spacetime::Point& p = r.coordinates[std::size_t((column - 1) / 2)];
        return labtext::number(column % 2 ? p.t : p.x, m_language, decimals);
    }
    const std::optional<double>& reading = r.readings[std::size_t(column - 1 - 2 * frames)];
    return reading ? labtext::number(*reading, m_language, decimals) : QString();
}

QVariant LabEventsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return text(index.row(), index.column());
    if (AccessibleCell::asks(role))
        return AccessibleCell::data(index, role, header(index.column()), text(index.row(), index.column()),
                                    text(index.row(), 0));
    if (role == Qt::TextAlignmentRole && index.column() > 0)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant LabEventsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return header(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

QString LabEventsModel::toTsv() const
{
    const QChar tab(QLatin1Char('\t'));
    QStringList cells;
    for (int c = 0; c < columnCount(); ++c)
        cells << header(c);
    QString tsv = cells.join(tab) + QLatin1Char('\n');
    for (int r = 0; r < rowCount(); ++r) {
        cells.clear();
        for (int c = 0; c < columnCount(); ++c)
            cells << cell(r, c, 6);
        tsv += cells.join(tab) + QLatin1Char('\n');
    }
    return tsv;
}
