#include "laboratory/ScenarioWriter.h"

#include "activity/ActivityWriter.h"
#include "laboratory/JsonText.h"

namespace laboratory {

namespace {

using nlohmann::json;

std::string u8(const QString& text)
{
    return text.toStdString();
}

json text(const LocalText& t)
{
    return {{"fr", u8(t.fr)}, {"en", u8(t.en)}};
}

const char* direction(Direction d)
{
    switch (d) {
    case Direction::Left: return "left";
    case Direction::Right: return "right";
    case Direction::Both: break;
    }
    return "both";
}

const char* unitName(QuantityUnit unit)
{
    switch (unit) {
    case QuantityUnit::Speed: return "c";
    case QuantityUnit::Time: return "time";
    case QuantityUnit::Distance: return "distance";
    case QuantityUnit::None: break;
    }
    return "none";
}

// A number as the file gives it: its formula, if it has one.
json number(const Formulas& formulas, const QString& key, double value)
{
    const auto found = formulas.constFind(key);
    return found == formulas.constEnd() ? json(value) : json(u8(found.value()));
}

json number(const Formulas& formulas, const char* key, double value)
{
    return number(formulas, QLatin1String(key), value);
}

class Writer {
public:
    explicit Writer(const Scenario& s)
        : m_s(s)
    {
    }

    json root() const
    {
        json o = json::object();
        o["format"] = "kestravo-scenario";
        o["version"] = 1;
        o["title"] = text(m_s.title);
        o["commentary"] = text(m_s.commentary);
        if (!m_s.galileanCommentary.isEmpty())
            o["galileanCommentary"] = text(m_s.galileanCommentary);
        if (m_s.withFormulas || !m_s.quantities.empty() || hasFormulas()) {
            json quantities = json::array();
            for (const Quantity& q : m_s.quantities)
                quantities.push_back({{"name", u8(q.name)}, {"label", text(q.label)}, {"unit", unitName(q.unit)},
                                      {"value", q.value},   {"min", q.min},           {"max", q.max}});
            o["quantities"] = quantities;
        }
        o["units"] = m_s.units == Units::Years ? "years" : "seconds";
        o["physics"] = m_s.physics == Physics::Galilee ? "galilee" : "einstein";
        json frames = json::array();
        for (const Frame& f : m_s.frames)
            frames.push_back({{"id", u8(f.id)}, {"name", text(f.name)}, {"beta", number(f.formulas, "beta", f.beta)}});
        o["frames"] = frames;
        json objects = json::array();
        for (const Object& object : m_s.objects)
            objects.push_back(std::visit([this](const auto& x) { return write(x); }, object));
        o["objects"] = objects;
        if (m_s.reflections != Scenario().reflections)
            o["reflections"] = m_s.reflections;
        if (m_s.activity)
            o["activity"] = activity::ActivityWriter::toJson(*m_s.activity);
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

    std::string frameId(int frame) const
    {
        return frame >= 0 && frame < int(m_s.frames.size()) ? u8(m_s.frames[frame].id) : std::string();
    }

    static json start(const char* kind, const QString& id, const LocalText& name)
    {
        json o{{"kind", kind}, {"name", text(name)}};
        if (!id.isEmpty())
            o["id"] = u8(id);
        return o;
    }

    json write(const Clock& c) const
    {
        json o = start("clock", c.id, c.name);
        o["frame"] = frameId(c.frame);
        o["x"] = number(c.formulas, "x", c.x);
        if (c.door) {
            json door = json::object();
            if (!c.door->opens.isEmpty())
                door["opens"] = u8(c.door->opens);
            if (!c.door->closes.isEmpty())
                door["closes"] = u8(c.door->closes);
            o["door"] = door;
        }
        return o;
    }

    json write(const Train& t) const
    {
        json o = start("train", t.id, t.name);
        if (!t.clockName.isEmpty())
            o["clockName"] = text(t.clockName);
        o["frame"] = frameId(t.frame);
        o["length"] = number(t.formulas, "length", t.length);
        o["cars"] = t.cars;
        o["anchor"] = t.anchor == Anchor::Rear ? "rear" : "centre";
        o["x"] = number(t.formulas, "x", t.x);
        if (t.look == TrainLook::Barn)
            o["look"] = "barn";
        return o;
    }

    json write(const Traveller& t) const
    {
        json o = start("traveller", t.id, t.name);
        o["start"] = {{"t", number(t.formulas, "start.t", t.start.t)}, {"x", number(t.formulas, "start.x", t.start.x)}};
        json legs = json::array();
        for (std::size_t i = 0; i < t.legs.size(); ++i) {
            const Leg& leg = t.legs[i];
            const QString at = QStringLiteral("legs[%1].").arg(i);
            json written{{"beta", number(t.formulas, at + QLatin1String("beta"), leg.beta)}};
            if (leg.to)
                written["to"] = {{"frame", frameId(leg.to->frame)},
                                 {"x", number(t.formulas, at + QLatin1String("to.x"), leg.to->x)}};
            else
                written["duration"] = number(t.formulas, at + QLatin1String("duration"), leg.duration);
            legs.push_back(written);
        }
        o["legs"] = legs;
        return o;
    }

    json write(const Flash& f) const
    {
        json o = start("flash", f.id, f.name);
        o["frame"] = frameId(f.frame);
        o["t"] = number(f.formulas, "t", f.t);
        o["x"] = number(f.formulas, "x", f.x);
        o["direction"] = direction(f.direction);
        return o;
    }

    json write(const Blinker& b) const
    {
        json o = start("blinker", b.id, b.name);
        if (b.carrier >= 0 && b.carrier < int(m_s.objects.size())) {
            o["on"] = u8(objectId(m_s.objects[b.carrier]));
        } else {
            o["frame"] = frameId(b.frame);
            o["x"] = number(b.formulas, "x", b.x);
        }
        o["period"] = number(b.formulas, "period", b.period);
        o["from"] = number(b.formulas, "from", b.from);
        if (b.until)
            o["until"] = number(b.formulas, "until", *b.until);
        o["direction"] = direction(b.direction);
        return o;
    }

    json write(const NamedEvent& e) const
    {
        json o = start("event", e.id, e.name);
        o["frame"] = frameId(e.frame);
        o["t"] = number(e.formulas, "t", e.t);
        o["x"] = number(e.formulas, "x", e.x);
        return o;
    }

    json write(const Mirror& m) const
    {
        json o = start("mirror", m.id, m.name);
        if (m.carrier >= 0 && m.carrier < int(m_s.objects.size())) {
            o["on"] = u8(objectId(m_s.objects[m.carrier]));
            if (m.place == MirrorPlace::Offset)
                o["at"] = m.x;
            else
                o["at"] = m.place == MirrorPlace::Front ? "front" : "rear";
        } else {
            o["frame"] = frameId(m.frame);
            o["x"] = number(m.formulas, "x", m.x);
        }
        return o;
    }

    // Held by reference, so the scenario must outlive the Writer; toJson() keeps to this by using
    // a temporary.
    const Scenario& m_s;
};

} // namespace

QByteArray ScenarioWriter::toJson(const Scenario& scenario)
{
    return QByteArray::fromStdString(JsonText::indented(Writer(scenario).root()));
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
