#include "diagram/SpacetimeEventsTable.h"

#include "bridge/Adapters.h"
#include "platform/AccessibleCell.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

using namespace spacetime;

namespace {
// The event's name, then one column per clock, then t, x, t′, x′: the
// clocks' readings are what the lessons are about, so they come first.
constexpr int CoordinateColumns = 4;

// Lesson names and units are looked up in the context "Spacetime", not in the context that this
// class's tr() uses, so their translations have to be filed there.
QString translated(const char* text)
{
    return QCoreApplication::translate("Spacetime", text);
}

QString csvField(const QString& field)
{
    // Only a comma, a quote or a line feed calls for quoting. The field a,b becomes "a,b", and a
    // quote inside a field is doubled.
    if (!field.contains(QLatin1Char(',')) && !field.contains(QLatin1Char('"')) && !field.contains(QLatin1Char('\n')))
        return field;
    QString quoted = field;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}
} // namespace

SpacetimeEventsTable::SpacetimeEventsTable(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void SpacetimeEventsTable::show(const LessonModel* lesson, long frame)
{
    const int rows = lesson ? lesson->reachedCount(frame) : 0;
    // A reset makes views drop their selection, so animation frames that reach no new event must
    // stop here.
    if (lesson == m_lesson && rows == m_rows)
        return;
    beginResetModel();
    // The clock columns depend on the lesson alone. With clocks at worldlines 0 and 2, m_clocks is
    // {0, 2}: they fill columns 1 and 2, and t starts at column 3.
    if (lesson != m_lesson) {
        m_clocks.clear();
        if (lesson)
            for (std::size_t i = 0; i < lesson->worldlines.size(); ++i)
                if (lesson->worldlines[i].kind == WorldlineKind::Clock)
                    m_clocks.push_back(int(i));
    }
    m_lesson = lesson;
    m_rows = rows;
    sort();
    endResetModel();
}

void SpacetimeEventsTable::setFrame(Referential frame)
{
    if (frame == m_frame)
        return;
    beginResetModel();
    m_frame = frame;
    sort();
    endResetModel();
}

void SpacetimeEventsTable::sort()
{
    if (m_lesson) {
        m_order = timeOrder(*m_lesson, m_rows, m_frame);
        return;
    }
    m_order.resize(std::size_t(m_rows));
    for (int i = 0; i < m_rows; ++i)
        m_order[std::size_t(i)] = i;
}

std::vector<int> SpacetimeEventsTable::timeOrder(const LessonModel& lesson, int count, Referential frame)
{
    count = std::clamp(count, 0, int(lesson.events.size()));
    std::vector<int> order(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        order[std::size_t(i)] = i;
    std::stable_sort(order.begin(), order.end(), [&lesson, frame](int a, int b) {
        const double ta = lesson.in(frame, lesson.events.at(std::size_t(a)).rest).t;
        const double tb = lesson.in(frame, lesson.events.at(std::size_t(b)).rest).t;
        return ta < tb - 1e-9 * std::max(1.0, std::fabs(tb));
    });
    return order;
}

void SpacetimeEventsTable::retranslate()
{
    // An empty reset is enough: views fetch all headers and cells again, and these are translated
    // at each call.
    beginResetModel();
    endResetModel();
}

int SpacetimeEventsTable::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int SpacetimeEventsTable::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 1 + int(m_clocks.size()) + CoordinateColumns;
}

int SpacetimeEventsTable::clockColumn(int column) const
{
    // Column 0 and the four coordinate columns give -1, which header() and cell() use to tell them
    // from clock columns.
    return column >= 1 && column <= int(m_clocks.size()) ? m_clocks[std::size_t(column - 1)] : -1;
}

QString SpacetimeEventsTable::number(double value, const QLocale& locale)
{
    return bridge::numberText(value, locale, 3);
}

int SpacetimeEventsTable::rowOf(int event) const
{
    const auto it = std::find(m_order.begin(), m_order.end(), event);
    return it == m_order.end() ? -1 : int(it - m_order.begin());
}

QString SpacetimeEventsTable::tip(const LessonModel& lesson, int event, const QLocale& locale)
{
    const SpacetimeEvent& e = lesson.events.at(std::size_t(event));
    const Point moving = lesson.in(Referential::Moving, e.rest);
    const QString time = translated(lesson.units.time);
    const QString distance = translated(lesson.units.distance);
    // Both units serve twice, as %4 and %6. A single arg() call fills all the markers in one pass,
    // so a percent sign inside a name is not taken for a marker.
    return tr("%1\n%2 : t = %3 %4, x = %5 %6\n%7 : t′ = %8 %4, x′ = %9 %6")
        .arg(translated(e.name), translated(lesson.units.restName), number(e.rest.t, locale), time,
             number(e.rest.x, locale), distance, translated(lesson.units.movingName), number(moving.t, locale),
             number(moving.x, locale));
}

QString SpacetimeEventsTable::spoken(const LessonModel& lesson, int event, const QLocale& locale)
{
    return tip(lesson, event, locale).replace(QLatin1Char('\n'), QLatin1String(" ; "));
}

QString SpacetimeEventsTable::header(int column) const
{
    if (column == 0)
        return tr("Événement");
    if (!m_lesson)
        return {};
    const QString time = translated(m_lesson->units.time);
    const QString distance = translated(m_lesson->units.distance);
    if (const int clock = clockColumn(column); clock >= 0)
        return tr("%1 (%2)").arg(translated(m_lesson->worldlines.at(std::size_t(clock)).name), time);
    // Counts from the first column after the clocks: with two clocks, column 3 gives 0, which is
    // t, and column 6 gives 3, which is x′.
    switch (column - 1 - int(m_clocks.size())) {
    case 0:
        return tr("t (%1)").arg(time);
    case 1:
        return tr("x (%1)").arg(distance);
    case 2:
        return tr("t′ (%1)").arg(time);
    default:
        return tr("x′ (%1)").arg(distance);
    }
}

QString SpacetimeEventsTable::cell(int row, int column, const QLocale& locale) const
{
    // Needs a lesson and a row below m_rows. data() checks both; text() and csv() loop up to
    // m_rows, which is 0 without a lesson.
    const SpacetimeEvent& e = m_lesson->events.at(std::size_t(eventAt(row)));
    if (column == 0)
        return translated(e.name);
    if (const int clock = clockColumn(column); clock >= 0) {
        // A clock whose worldline does not pass through the event has no reading there, so its
        // cell stays empty.
        if (std::find(e.worldlines.begin(), e.worldlines.end(), clock) == e.worldlines.end())
            return {};
        return number(m_lesson->reading(m_lesson->worldlines.at(std::size_t(clock)), e), locale);
    }
    const Point moving = m_lesson->in(Referential::Moving, e.rest);
    switch (column - 1 - int(m_clocks.size())) {
    case 0:
        return number(e.rest.t, locale);
    case 1:
        return number(e.rest.x, locale);
    case 2:
        return number(moving.t, locale);
    default:
        return number(moving.x, locale);
    }
}

QVariant SpacetimeEventsTable::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_lesson || index.row() >= m_rows)
        return {};
    if (role == Qt::DisplayRole)
        return cell(index.row(), index.column(), QLocale());
    if (AccessibleCell::asks(role)) {
        const QLocale locale;
        return AccessibleCell::data(index, role, header(index.column()), cell(index.row(), index.column(), locale),
                                    cell(index.row(), 0, locale));
    }
    if (role == Qt::ToolTipRole)
        return tip(*m_lesson, eventAt(index.row()));
    if (role == Qt::TextAlignmentRole && index.column() > 0)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant SpacetimeEventsTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        // On screen the unit goes under the name, so a column is as wide as
        // its numbers rather than its title.
        QString title = header(section);
        // The last bracket is the unit's, even when the name has one of its own: "Horloge du train
        // (front) (s)" breaks before "(s)".
        const int unit = title.lastIndexOf(QLatin1String(" ("));
        if (unit > 0)
            title[unit] = QLatin1Char('\n');
        return title;
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

QString SpacetimeEventsTable::text() const
{
    QString out;
    const int columns = columnCount();
    QStringList line;
    for (int c = 0; c < columns; ++c)
        line << header(c);
    // Titles come from header(), not headerData(), whose line break before the unit would split
    // this row in two.
    out += line.join(QLatin1Char('\t')) + QLatin1Char('\n');
    const QLocale locale;
    for (int r = 0; r < m_rows; ++r) {
        line.clear();
        for (int c = 0; c < columns; ++c)
            line << cell(r, c, locale);
        out += line.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return out;
}

QString SpacetimeEventsTable::csv() const
{
    QString out;
    const int columns = columnCount();
    QStringList line;
    for (int c = 0; c < columns; ++c)
        line << csvField(header(c));
    out += line.join(QLatin1Char(',')) + QLatin1String("\r\n");
    // A decimal or grouping comma would make csvField() quote the number, so the C locale is used
    // with grouping turned off.
    QLocale plain = QLocale::c();
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    for (int r = 0; r < m_rows; ++r) {
        line.clear();
        for (int c = 0; c < columns; ++c)
            line << csvField(cell(r, c, plain));
        out += line.join(QLatin1Char(',')) + QLatin1String("\r\n");
    }
    return out;
}
