#include "laboratory/ScenarioWriter.h"

#include "activity/ActivityWriter.h"

#include <nlohmann/json.hpp>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace laboratory {

namespace {

QJsonObject text(const LocalText& t)
{
    return {{QStringLiteral("fr"), t.fr}, {QStringLiteral("en"), t.en}};
}

QString direction(Direction d)
{
    switch (d) {
    case Direction::Left: return QStringLiteral("left");
    case Direction::Right: return QStringLiteral("right");
    case Direction::Both: break;
    }
    return QStringLiteral("both");
}

QString unitName(QuantityUnit unit)
{
    switch (unit) {
    case QuantityUnit::Speed: return QStringLiteral("c");
    case QuantityUnit::Time: return QStringLiteral("time");
    case QuantityUnit::Distance: return QStringLiteral("distance");
    case QuantityUnit::None: break;
    }
    return QStringLiteral("none");
}

// A number as the file gives it: its formula, if it has one.
QJsonValue number(const Formulas& formulas, const QString& key, double value)
{
    const auto found = formulas.constFind(key);
    return found == formulas.constEnd() ? QJsonValue(value) : QJsonValue(found.value());
}

QJsonValue number(const Formulas& formulas, const char* key, double value)
{
    return number(formulas, QLatin1String(key), value);
}

class Writer {
public:
    explicit Writer(const Scenario& s)
        : m_s(s)
    {
    }

    QJsonObject root() const
    {
        QJsonObject o;
        o[QStringLiteral("format")] = QStringLiteral("kestravo-scenario");
        o[QStringLiteral("version")] = 1;
        o[QStringLiteral("title")] = text(m_s.title);
        o[QStringLiteral("commentary")] = text(m_s.commentary);
        if (!m_s.galileanCommentary.isEmpty())
            o[QStringLiteral("galileanCommentary")] = text(m_s.galileanCommentary);
        if (m_s.withFormulas || !m_s.quantities.empty() || hasFormulas()) {
            QJsonArray quantities;
            for (const Quantity& q : m_s.quantities)
                quantities.append(QJsonObject{{QStringLiteral("name"), q.name},
                                              {QStringLiteral("label"), text(q.label)},
                                              {QStringLiteral("unit"), unitName(q.unit)},
                                              {QStringLiteral("value"), q.value},
                                              {QStringLiteral("min"), q.min},
                                              {QStringLiteral("max"), q.max}});
            o[QStringLiteral("quantities")] = quantities;
        }
        o[QStringLiteral("units")] = m_s.units == Units::Years ? QStringLiteral("years") : QStringLiteral("seconds");
        o[QStringLiteral("physics")] =
            m_s.physics == Physics::Galilee ? QStringLiteral("galilee") : QStringLiteral("einstein");
        QJsonArray frames;
        for (const Frame& f : m_s.frames)
            frames.append(QJsonObject{{QStringLiteral("id"), f.id}, {QStringLiteral("name"), text(f.name)},
                                      {QStringLiteral("beta"), number(f.formulas, "beta", f.beta)}});
        o[QStringLiteral("frames")] = frames;
        QJsonArray objects;
        for (const Object& object : m_s.objects)
            objects.append(std::visit([this](const auto& x) { return write(x); }, object));
        o[QStringLiteral("objects")] = objects;
        if (m_s.reflections != Scenario().reflections)
            o[QStringLiteral("reflections")] = m_s.reflections;
        if (m_s.activity) {
            // Written by the activity's model, in standard JSON, and crossed over as text.
            const std::string bytes = activity::ActivityWriter::toJson(*m_s.activity).dump();
            o[QStringLiteral("activity")] = QJsonDocument::fromJson(QByteArray::fromStdString(bytes)).object();
        }
        return o;
    }

private:
    bool hasFormulas() const
    {
        for (const Frame& f : m_s.frames)
            if (!f.formulas.isEmpty())
                return true;
        for (const Object& object : m_s.objects)
            if (std::visit([](const auto& o) { return !o.formulas.isEmpty(); }, object))
                return true;
        return false;
    }

    QString frameId(int frame) const
    {
        return frame >= 0 && frame < int(m_s.frames.size()) ? m_s.frames[frame].id : QString();
    }

    static QJsonObject start(const char* kind, const QString& id, const LocalText& name)
    {
        QJsonObject o{{QStringLiteral("kind"), QLatin1String(kind)}, {QStringLiteral("name"), text(name)}};
        if (!id.isEmpty())
            o[QStringLiteral("id")] = id;
        return o;
    }

    QJsonObject write(const Clock& c) const
    {
        QJsonObject o = start("clock", c.id, c.name);
        o[QStringLiteral("frame")] = frameId(c.frame);
        o[QStringLiteral("x")] = number(c.formulas, "x", c.x);
        if (c.door) {
            QJsonObject door;
            if (!c.door->opens.isEmpty())
                door[QStringLiteral("opens")] = c.door->opens;
            if (!c.door->closes.isEmpty())
                door[QStringLiteral("closes")] = c.door->closes;
            o[QStringLiteral("door")] = door;
        }
        return o;
    }

    QJsonObject write(const Train& t) const
    {
        QJsonObject o = start("train", t.id, t.name);
        if (!t.clockName.isEmpty())
            o[QStringLiteral("clockName")] = text(t.clockName);
        o[QStringLiteral("frame")] = frameId(t.frame);
        o[QStringLiteral("length")] = number(t.formulas, "length", t.length);
        o[QStringLiteral("cars")] = t.cars;
        o[QStringLiteral("anchor")] = t.anchor == Anchor::Rear ? QStringLiteral("rear") : QStringLiteral("centre");
        o[QStringLiteral("x")] = number(t.formulas, "x", t.x);
        if (t.look == TrainLook::Barn)
            o[QStringLiteral("look")] = QStringLiteral("barn");
        return o;
    }

    QJsonObject write(const Traveller& t) const
    {
        QJsonObject o = start("traveller", t.id, t.name);
        o[QStringLiteral("start")] = QJsonObject{{QStringLiteral("t"), number(t.formulas, "start.t", t.start.t)},
                                                 {QStringLiteral("x"), number(t.formulas, "start.x", t.start.x)}};
        QJsonArray legs;
        for (std::size_t i = 0; i < t.legs.size(); ++i) {
            const Leg& leg = t.legs[i];
            const QString at = QStringLiteral("legs[%1].").arg(i);
            QJsonObject written{{QStringLiteral("beta"), number(t.formulas, at + QLatin1String("beta"), leg.beta)}};
            if (leg.to)
                written[QStringLiteral("to")] =
                    QJsonObject{{QStringLiteral("frame"), frameId(leg.to->frame)},
                                {QStringLiteral("x"), number(t.formulas, at + QLatin1String("to.x"), leg.to->x)}};
            else
                written[QStringLiteral("duration")] =
                    number(t.formulas, at + QLatin1String("duration"), leg.duration);
            legs.append(written);
        }
        o[QStringLiteral("legs")] = legs;
        return o;
    }

    QJsonObject write(const Flash& f) const
    {
        QJsonObject o = start("flash", f.id, f.name);
        o[QStringLiteral("frame")] = frameId(f.frame);
        o[QStringLiteral("t")] = number(f.formulas, "t", f.t);
        o[QStringLiteral("x")] = number(f.formulas, "x", f.x);
        o[QStringLiteral("direction")] = direction(f.direction);
        return o;
    }

    QJsonObject write(const Blinker& b) const
    {
        QJsonObject o = start("blinker", b.id, b.name);
        if (b.carrier >= 0 && b.carrier < int(m_s.objects.size())) {
            o[QStringLiteral("on")] = objectId(m_s.objects[b.carrier]);
        } else {
            o[QStringLiteral("frame")] = frameId(b.frame);
            o[QStringLiteral("x")] = number(b.formulas, "x", b.x);
        }
        o[QStringLiteral("period")] = number(b.formulas, "period", b.period);
        o[QStringLiteral("from")] = number(b.formulas, "from", b.from);
        if (b.until)
            o[QStringLiteral("until")] = number(b.formulas, "until", *b.until);
        o[QStringLiteral("direction")] = direction(b.direction);
        return o;
    }

    QJsonObject write(const NamedEvent& e) const
    {
        QJsonObject o = start("event", e.id, e.name);
        o[QStringLiteral("frame")] = frameId(e.frame);
        o[QStringLiteral("t")] = number(e.formulas, "t", e.t);
        o[QStringLiteral("x")] = number(e.formulas, "x", e.x);
        return o;
    }

    QJsonObject write(const Mirror& m) const
    {
        QJsonObject o = start("mirror", m.id, m.name);
        if (m.carrier >= 0 && m.carrier < int(m_s.objects.size())) {
            o[QStringLiteral("on")] = objectId(m_s.objects[m.carrier]);
            if (m.place == MirrorPlace::Offset)
                o[QStringLiteral("at")] = m.x;
            else
                o[QStringLiteral("at")] = m.place == MirrorPlace::Front ? QStringLiteral("front") : QStringLiteral("rear");
        } else {
            o[QStringLiteral("frame")] = frameId(m.frame);
            o[QStringLiteral("x")] = number(m.formulas, "x", m.x);
        }
        return o;
    }

    const Scenario& m_s;
};

} // namespace

QByteArray ScenarioWriter::toJson(const Scenario& scenario)
{
    return QJsonDocument(Writer(scenario).root()).toJson(QJsonDocument::Indented);
}

QString ScenarioWriter::fileName(const QString& title)
{
    QString name;
    for (const QChar c : title.simplified()) {
        // What a folder of another system refuses, and the separators.
        if (c.category() == QChar::Other_Control || QStringLiteral("/\\:*?\"<>|").contains(c))
            name += QLatin1Char('-');
        else
            name += c;
    }
    // No hidden file, no name of dots; a title of any length gives a name
    // that any folder takes (255 bytes less the suffix).
    while (name.startsWith(QLatin1Char('.')) || name.startsWith(QLatin1Char(' ')))
        name.remove(0, 1);
    while (name.toUtf8().size() > MaxFileNameBytes)
        name.chop(name.size() > 1 && name.back().isLowSurrogate() ? 2 : 1);
    name = name.trimmed();
    if (name.isEmpty())
        name = QStringLiteral("scenario");
    return name + QStringLiteral(".kestravo");
}

} // namespace laboratory
