#pragma once
// How a screen reader reads a table's cell: its column's header with its
// text ("t (s) : 3,00"), an empty cell as empty ("t (s) : vide"), and, for
// the cells after the row's first, the row's name as the description, so
// that a number is never heard without what it belongs to. A table model
// gives these under Qt::AccessibleTextRole and Qt::AccessibleDescriptionRole.

#include <QModelIndex>
#include <QString>
#include <QVariant>

namespace AccessibleCell {

// "header : text", or "header : vide" for an empty text.
QString name(const QString& header, const QString& text);

// What a model returns for `role` at `index`, whose column's header is
// `header`, its text `text` and its row's name `row` (the first cell's
// text): the name above for Qt::AccessibleTextRole, the row's name for
// Qt::AccessibleDescriptionRole (nothing in the first column), an invalid
// QVariant for every other role.
QVariant data(const QModelIndex& index, int role, const QString& header, const QString& text, const QString& row);

// Whether `role` is one of the two above.
inline bool asks(int role)
{
    return role == Qt::AccessibleTextRole || role == Qt::AccessibleDescriptionRole;
}

} // namespace AccessibleCell
