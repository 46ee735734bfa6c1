#include "platform/AccessibleCell.h"

#include <QCoreApplication>

namespace AccessibleCell {

QString name(const QString& header, const QString& text)
{
    // A header written on two lines on screen is read as one.
    const QString said = QString(header).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified();
    const QString value = text.trimmed().isEmpty() ? QCoreApplication::translate("AccessibleCell", "vide") : text;
    return QCoreApplication::translate("AccessibleCell", "%1 : %2").arg(said, value);
}

QVariant data(const QModelIndex& index, int role, const QString& header, const QString& text, const QString& row)
{
    if (role == Qt::AccessibleTextRole)
        return name(header, text);
    if (role == Qt::AccessibleDescriptionRole && index.column() > 0)
        return row;
    return {};
}

} // namespace AccessibleCell
