/*
 * Turns a worksheet's content into bytes and back through QDataStream. The writer and the reader
 * go through the fields in the same order, with each list preceded by its size, so a change to one
 * has to be made in the other, along with a new Version. The reader gives a result only when the
 * header matches, no read has failed and the last byte has been used.
 */
#include "worksheet/WorksheetData.h"

#include <QDataStream>
#include <QIODevice>

namespace worksheet {

namespace {

const quint32 Magic = 0x4b57534b; // "KWSK"
const quint32 Version = 1;

// Holds a collection's size; read back, it must be a sane one.
constexpr quint32 MostItems = 100000;

} // namespace

QByteArray toData(const Content& content)
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    // Both sides fix the same stream format; otherwise the encoding of strings and pictures would
    // follow the default of the Qt library in use.
    out.setVersion(QDataStream::Qt_6_0);
    out << Magic << Version << content.title << content.date << content.units << quint32(content.moments.size());
    for (const Moment& m : content.moments) {
        out << m.heading << m.picture << quint32(m.readings.size());
        for (const Reading& r : m.readings)
            out << r.clock << r.value;
        out << m.comment << m.diagramSvg << m.blankDiagramSvg << m.table.headers << quint32(m.table.rows.size());
        for (const QStringList& row : m.table.rows)
            out << row;
        out << quint32(m.table.answerColumns.size());
        for (bool answer : m.table.answerColumns)
            out << answer;
    }
    return data;
}

std::optional<Content> fromData(const QByteArray& data)
{
    QDataStream in(data);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0, version = 0, count = 0;
    Content content;
    in >> magic >> version;
    if (magic != Magic || version != Version)
        return std::nullopt;
    in >> content.title >> content.date >> content.units >> count;
    if (count > MostItems)
        return std::nullopt;
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        Moment m;
        quint32 n = 0;
        in >> m.heading >> m.picture >> n;
        // A failed read ends the loop, so a large count followed by too few bytes does not go on
        // adding empty items.
        for (quint32 k = 0; k < n && k < MostItems && in.status() == QDataStream::Ok; ++k) {
            Reading r;
            in >> r.clock >> r.value;
            m.readings.push_back(r);
        }
        in >> m.comment >> m.diagramSvg >> m.blankDiagramSvg >> m.table.headers >> n;
        for (quint32 k = 0; k < n && k < MostItems && in.status() == QDataStream::Ok; ++k) {
            QStringList row;
            in >> row;
            m.table.rows.push_back(row);
        }
        in >> n;
        for (quint32 k = 0; k < n && k < MostItems && in.status() == QDataStream::Ok; ++k) {
            bool answer = false;
            in >> answer;
            m.table.answerColumns.push_back(answer);
        }
        content.moments.push_back(std::move(m));
    }
    // Data cut short leaves an error status, and bytes left over mean that the fields did not line
    // up.
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return std::nullopt;
    return content;
}

} // namespace worksheet
