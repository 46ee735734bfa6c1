#include "labwindow/LabEventsModel.h"

#include "labwindow/LabText.h"

#include <algorithm>

using laboratory::EventsTable;

void LabEventsModel::show(const laboratory::Experiment* experiment, int frame)
{
    beginResetModel();
    const laboratory::Language language = labtext::language();
    if (!experiment || !m_table || experiment != m_experiment || language != m_language) {
        m_table.reset();
        m_orders.clear();
        if (experiment)
            m_table = std::make_unique<EventsTable>(*experiment, language);
    }
    m_experiment = experiment;
    m_language = language;
    // The table keeps its rows in order of reference time; the rows shown
    // are an order of their indices, stably sorted by the frame's time, which
    // is much cheaper than moving thousands of rows. Each frame's order is
    // kept, for the way back.
    m_shown = 0;
    if (m_table) {
        const std::vector<EventsTable::Row>& rows = m_table->rows();
        const int frames = int(m_table->frameNames().size());
        m_orders.resize(std::size_t(std::max(1, frames)));
        const std::size_t kept = frame > 0 && frame < frames ? std::size_t(frame) : 0;
        m_shown = kept;
        std::vector<std::size_t>& order = m_orders[kept];
        if (order.size() != rows.size()) {
            order.resize(rows.size());
            for (std::size_t i = 0; i < rows.size(); ++i)
                order[i] = i;
            if (kept > 0)
                std::stable_sort(order.begin(), order.end(), [&rows, kept](std::size_t a, std::size_t b) {
                    return rows[a].coordinates[kept].t < rows[b].coordinates[kept].t;
                });
        }
    }
    endResetModel();
}

int LabEventsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_table ? 0 : int(m_table->rows().size());
}

int LabEventsModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_table)
        return 0;
    return 1 + 2 * int(m_table->frameNames().size()) + int(m_table->clockNames().size());
}

QString LabEventsModel::header(int column) const
{
    if (!m_table || column < 0 || column >= columnCount())
        return QString();
    if (column == 0)
        return tr("Événement");
    const int frames = int(m_table->frameNames().size());
    if (column <= 2 * frames) {
        const QString frame = m_table->frameNames().at((column - 1) / 2);
        return (column % 2 ? tr("t (%1)") : tr("x (%1)")).arg(frame);
    }
    return tr("τ (%1)").arg(m_table->clockNames().at(column - 1 - 2 * frames));
}

QString LabEventsModel::text(int row, int column) const
{
    if (!m_table || row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return QString();
    const EventsTable::Row& r = m_table->rows()[m_orders[m_shown][std::size_t(row)]];
    if (column == 0)
        return m_table->name(r);
    const int frames = int(r.coordinates.size());
    if (column <= 2 * frames) {
        const spacetime::Point& p = r.coordinates[std::size_t((column - 1) / 2)];
        return labtext::number(column % 2 ? p.t : p.x, m_language);
    }
    const std::optional<double>& reading = r.readings[std::size_t(column - 1 - 2 * frames)];
    return reading ? labtext::number(*reading, m_language) : QString();
}

QVariant LabEventsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return text(index.row(), index.column());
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
            cells << text(r, c);
        tsv += cells.join(tab) + QLatin1Char('\n');
    }
    return tsv;
}
