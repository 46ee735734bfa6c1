#include "laboratory/ScenarioEdit.h"

#include "laboratory/ScenarioReader.h"
#include "laboratory/ScenarioWriter.h"

#include <QRegularExpression>

namespace laboratory {

namespace {

// Blinkers refer to their carrier by index: an insertion or a removal before
// the carrier shifts it.
void shiftCarriers(Scenario& s, int from, int by, int skip)
{
    for (int i = 0; i < int(s.objects.size()); ++i)
        if (auto* b = std::get_if<Blinker>(&s.objects[std::size_t(i)]); b && i != skip && b->carrier >= from)
            b->carrier += by;
}

} // namespace

ScenarioEdit::ScenarioEdit(Kind kind, int index, std::optional<Object> before, std::optional<Object> after)
    : m_kind(kind)
    , m_index(index)
    , m_before(std::move(before))
    , m_after(std::move(after))
{
}

ScenarioEdit ScenarioEdit::add(int index, Object object)
{
    return ScenarioEdit(Kind::Add, index, std::nullopt, std::move(object));
}

ScenarioEdit ScenarioEdit::remove(const Scenario& scenario, int index)
{
    std::optional<Object> before;
    if (index >= 0 && index < int(scenario.objects.size()))
        before = scenario.objects[std::size_t(index)];
    return ScenarioEdit(Kind::Remove, index, std::move(before), std::nullopt);
}

ScenarioEdit ScenarioEdit::replace(const Scenario& scenario, int index, Object object)
{
    std::optional<Object> before;
    if (index >= 0 && index < int(scenario.objects.size()))
        before = scenario.objects[std::size_t(index)];
    return ScenarioEdit(Kind::Replace, index, std::move(before), std::move(object));
}

ScenarioEdit ScenarioEdit::moveEvent(const Scenario& scenario, int index, double t, double x)
{
    ScenarioEdit edit = replace(scenario, index, NamedEvent{});
    // Anything but a named event leaves nothing to put in its place: refused.
    const auto* event = edit.m_before ? std::get_if<NamedEvent>(&*edit.m_before) : nullptr;
    if (event) {
        NamedEvent moved = *event;
        moved.t = t;
        moved.x = x;
        edit.m_after = moved;
    } else {
        edit.m_after.reset();
    }
    return edit;
}

ScenarioEdit ScenarioEdit::inverse() const
{
    switch (m_kind) {
    case Kind::Add: return ScenarioEdit(Kind::Remove, m_index, m_after, std::nullopt);
    case Kind::Remove: return ScenarioEdit(Kind::Add, m_index, std::nullopt, m_before);
    case Kind::Replace: break;
    }
    return ScenarioEdit(Kind::Replace, m_index, m_after, m_before);
}

EditResult ScenarioEdit::apply(const Scenario& scenario, Language language) const
{
    EditResult result;
    const int count = int(scenario.objects.size());
    const bool expectsObject = m_kind != Kind::Add;
    if ((expectsObject && (m_index < 0 || m_index >= count || !m_before))
        || (!expectsObject && (m_index < 0 || m_index > count)) || (m_kind != Kind::Remove && !m_after)) {
        result.error = tr("cet objet n'existe pas ou n'est pas de la bonne sorte");
        return result;
    }
    if (expectsObject && !(scenario.objects[std::size_t(m_index)] == *m_before)) {
        result.error = tr("l'objet « %1 » a changé depuis").arg(objectName(*m_before).in(language));
        return result;
    }
    Scenario s = scenario;
    switch (m_kind) {
    case Kind::Add:
        s.objects.insert(s.objects.begin() + m_index, *m_after);
        shiftCarriers(s, m_index, 1, m_index);
        break;
    case Kind::Remove:
        for (const Object& o : s.objects)
            if (const auto* b = std::get_if<Blinker>(&o); b && b->carrier == m_index) {
                result.error = tr("« %1 » porte la source « %2 » : retirez d'abord la source")
                                   .arg(objectName(*m_before).in(language), b->name.in(language));
                return result;
            }
        s.objects.erase(s.objects.begin() + m_index);
        shiftCarriers(s, m_index + 1, -1, -1);
        break;
    case Kind::Replace:
        s.objects[std::size_t(m_index)] = *m_after;
        break;
    }
    result.error = check(s, language);
    if (result.error.isEmpty())
        result.scenario = std::move(s);
    return result;
}

QString ScenarioEdit::check(const Scenario& scenario, Language language)
{
    // The reader is the one judge of a scenario: the edited one goes through
    // exactly the checks a file would.
    const ReadResult read = ScenarioReader::fromJson(ScenarioWriter::toJson(scenario));
    if (read.ok())
        return {};
    QString message = read.error;
    static const QRegularExpression Numbered(QStringLiteral("^objects\\[(\\d+)\\]"));
    const QRegularExpressionMatch match = Numbered.match(message);
    if (match.hasMatch()) {
        const int index = match.captured(1).toInt();
        if (index >= 0 && index < int(scenario.objects.size()))
            message.replace(0, match.capturedLength(),
                            tr("« %1 »").arg(objectName(scenario.objects[std::size_t(index)]).in(language)));
    }
    return message;
}

} // namespace laboratory
