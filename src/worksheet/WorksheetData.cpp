#include "worksheet/WorksheetData.h"

#include <QDataStream>
#include <QIODevice>

namespace worksheet {

namespace {

const quint32 Magic = 0x4b57534b; // "KWSK"
const quint32 Version = 2;

// Holds a collection's size; read back, it must be a sane one.
constexpr quint32 MostItems = 100000;

} // namespace

QByteArray toData(const Content& content)
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << Magic << Version << content.title << content.date << content.language << content.units
        << content.situation << quint32(content.moments.size());
    for (const Moment& m : content.moments) {
        out << m.heading << m.picture << quint32(m.readingBoxes.size());
        for (const Moment::Box& box : m.readingBoxes)
            out << box.rect << box.asked << box.round;
        out << quint32(m.readings.size());
        for (const Reading& r : m.readings)
            out << r.clock << r.value;
        out << m.comment;
    }
    const Table& t = content.table;
    out << content.diagramSvg << t.headers << quint32(t.rows.size());
    for (const QStringList& row : t.rows)
        out << row;
    out << quint32(t.answerColumns.size());
    for (bool answer : t.answerColumns)
        out << answer;
    out << quint32(t.times.size());
    for (const Table::TimeColumn& time : t.times)
        out << qint32(time.column) << time.frame;
    out << quint32(content.questions.size());
    for (const Question& q : content.questions)
        out << q.text << q.answer;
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
    // A count read back must be a sane one, and the stream still whole.
    auto counted = [&](quint32& n) {
        in >> n;
        return in.status() == QDataStream::Ok && n <= MostItems;
    };
    in >> content.title >> content.date >> content.language >> content.units >> content.situation;
    if (!counted(count))
        return std::nullopt;
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        Moment m;
        quint32 n = 0;
        in >> m.heading >> m.picture;
        if (!counted(n))
            return std::nullopt;
        for (quint32 k = 0; k < n && in.status() == QDataStream::Ok; ++k) {
            Moment::Box box;
            in >> box.rect >> box.asked >> box.round;
            m.readingBoxes.push_back(box);
        }
        if (!counted(n))
            return std::nullopt;
        for (quint32 k = 0; k < n && in.status() == QDataStream::Ok; ++k) {
            Reading r;
            in >> r.clock >> r.value;
            m.readings.push_back(r);
        }
        in >> m.comment;
        content.moments.push_back(std::move(m));
    }
    Table& t = content.table;
    quint32 n = 0;
    in >> content.diagramSvg >> t.headers;
    if (!counted(n))
        return std::nullopt;
    for (quint32 k = 0; k < n && in.status() == QDataStream::Ok; ++k) {
        QStringList row;
        in >> row;
        t.rows.push_back(row);
    }
    if (!counted(n))
        return std::nullopt;
    for (quint32 k = 0; k < n && in.status() == QDataStream::Ok; ++k) {
        bool answer = false;
        in >> answer;
        t.answerColumns.push_back(answer);
    }
    if (!counted(n))
        return std::nullopt;
    for (quint32 k = 0; k < n && in.status() == QDataStream::Ok; ++k) {
        qint32 column = -1;
        QString frame;
        in >> column >> frame;
        t.times.push_back({int(column), frame});
    }
    if (!counted(n))
        return std::nullopt;
    for (quint32 k = 0; k < n && in.status() == QDataStream::Ok; ++k) {
        Question q;
        in >> q.text >> q.answer;
        content.questions.push_back(q);
    }
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return std::nullopt;
    return content;
}

} // namespace worksheet
