#include "laboratory/ScenarioEdit.h"

#include "laboratory/ScenarioReader.h"
#include "laboratory/ScenarioWriter.h"

#include <QRegularExpression>

namespace laboratory {

namespace {

// The object that carries this one (a blinker's clock, a mirror's train), or
// null.
const int* carrierOf(const Object& object)
{
    if (const auto* b = std::get_if<Blinker>(&object))
        return &b->carrier;
    if (const auto* m = std::get_if<Mirror>(&object))
        return &m->carrier;
    return nullptr;
}

// Blinkers and mirrors refer to their carrier by index: an insertion or a
// removal before the carrier shifts it.
void shiftCarriers(Scenario& s, int from, int by, int skip)
{
    for (int i = 0; i < int(s.objects.size()); ++i)
        if (auto* carrier = const_cast<int*>(carrierOf(s.objects[std::size_t(i)]));
            carrier && i != skip && *carrier >= from)
            *carrier += by;
}

// The frame an object is at rest in, or null (a traveller, a carried source).
int* restFrame(Object& object)
{
    if (auto* b = std::get_if<Blinker>(&object))
        return b->carrier < 0 ? &b->frame : nullptr;
    if (auto* c = std::get_if<Clock>(&object))
        return &c->frame;
    if (auto* t = std::get_if<Train>(&object))
        return &t->frame;
    if (auto* f = std::get_if<Flash>(&object))
        return &f->frame;
    if (auto* e = std::get_if<NamedEvent>(&object))
        return &e->frame;
    if (auto* m = std::get_if<Mirror>(&object))
        return m->carrier < 0 ? &m->frame : nullptr;
    return nullptr;
}

// Objects refer to their frame by index: an insertion or a removal before it
// shifts it.
void shiftFrames(Scenario& s, int from, int by)
{
    for (Object& o : s.objects) {
        if (int* frame = restFrame(o); frame && *frame >= from)
            *frame += by;
        if (auto* t = std::get_if<Traveller>(&o))
            for (Leg& leg : t->legs)
                if (leg.to && leg.to->frame >= from)
                    leg.to->frame += by;
    }
}

// Whether a traveller's leg goes to a place of `frame`.
bool headsFor(const Object& object, int frame)
{
    if (const auto* t = std::get_if<Traveller>(&object))
        for (const Leg& leg : t->legs)
            if (leg.to && leg.to->frame == frame)
                return true;
    return false;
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
    // A bad index is not reported here: `before` stays empty, and apply refuses the edit for that.
    if (index >= 0 && index < int(scenario.objects.size()))
        before = scenario.objects[std::size_t(index)];
    return ScenarioEdit(Kind::Remove, index, std::move(before), std::nullopt);
}

ScenarioEdit ScenarioEdit::replace(const Scenario& scenario, int index, Object object)
{
    std::optional<Object> before;
    if (index >= 0 && index < int(scenario.objects.size())) {
        before = scenario.objects[std::size_t(index)];
        // The fields given numbers of their own lose their formulas, and the
        // object is kept as the scenario will hold it (a leg's duration
        // worked out to its destination), so that the inverse finds it.
        if (before->index() == object.index()) {
            dropChangedFormulas(*before, object);
            Scenario s = scenario;
            s.objects[std::size_t(index)] = object;
            if (const EditResult read = judged(s); read.ok())
                object = read.scenario->objects[std::size_t(index)];
        }
    }
    return ScenarioEdit(Kind::Replace, index, std::move(before), std::move(object));
}

ScenarioEdit ScenarioEdit::moveEvent(const Scenario& scenario, int index, double t, double x)
{
    const bool inRange = index >= 0 && index < int(scenario.objects.size());
    const auto* event = inRange ? std::get_if<NamedEvent>(&scenario.objects[std::size_t(index)]) : nullptr;
    if (!event) {
        // Anything but a named event leaves nothing to put in its place: refused.
        ScenarioEdit edit = replace(scenario, index, NamedEvent{});
        edit.m_after.reset();
        return edit;
    }
    NamedEvent moved = *event;
    moved.t = t;
    moved.x = x;
    return replace(scenario, index, moved);
}

ScenarioEdit ScenarioEdit::addFrame(int index, Frame frame)
{
    ScenarioEdit edit(Kind::AddFrame, index, std::nullopt, std::nullopt);
    edit.m_frameAfter = std::move(frame);
    return edit;
}

ScenarioEdit ScenarioEdit::removeFrame(const Scenario& scenario, int index)
{
    ScenarioEdit edit(Kind::RemoveFrame, index, std::nullopt, std::nullopt);
    if (index >= 0 && index < int(scenario.frames.size()))
        edit.m_frameBefore = scenario.frames[std::size_t(index)];
    return edit;
}

ScenarioEdit ScenarioEdit::replaceFrame(const Scenario& scenario, int index, Frame frame)
{
    ScenarioEdit edit = removeFrame(scenario, index);
    edit.m_kind = Kind::ReplaceFrame;
    if (edit.m_frameBefore)
        dropChangedFormulas(*edit.m_frameBefore, frame);
    edit.m_frameAfter = std::move(frame);
    return edit;
}

ScenarioEdit ScenarioEdit::setTexts(const Scenario& scenario, ScenarioTexts texts)
{
    ScenarioEdit edit(Kind::Texts, -1, std::nullopt, std::nullopt);
    edit.m_textsBefore = ScenarioTexts{scenario.title, scenario.commentary, scenario.galileanCommentary, scenario.reflections};
    edit.m_textsAfter = std::move(texts);
    return edit;
}

ScenarioEdit ScenarioEdit::setQuantity(const Scenario& scenario, int index, double value)
{
    ScenarioEdit edit(Kind::Quantity, index, std::nullopt, std::nullopt);
    if (index >= 0 && index < int(scenario.quantities.size())) {
        edit.m_quantityBefore = scenario.quantities[std::size_t(index)];
        edit.m_quantityAfter = edit.m_quantityBefore;
        edit.m_quantityAfter->value = value;
    }
    return edit;
}

ScenarioEdit ScenarioEdit::inverse() const
{
    Kind kind = m_kind;
    switch (m_kind) {
    case Kind::Add: kind = Kind::Remove; break;
    case Kind::Remove: kind = Kind::Add; break;
    case Kind::AddFrame: kind = Kind::RemoveFrame; break;
    case Kind::RemoveFrame: kind = Kind::AddFrame; break;
    case Kind::Replace:
    case Kind::ReplaceFrame:
    case Kind::Texts:
    case Kind::Quantity: break;
    }
    ScenarioEdit inverse(kind, m_index, m_after, m_before);
    inverse.m_frameBefore = m_frameAfter;
    inverse.m_frameAfter = m_frameBefore;
    inverse.m_textsBefore = m_textsAfter;
    inverse.m_textsAfter = m_textsBefore;
    inverse.m_quantityBefore = m_quantityAfter;
    inverse.m_quantityAfter = m_quantityBefore;
    return inverse;
}

EditResult ScenarioEdit::applyToFrames(const Scenario& scenario, Language language) const
{
    EditResult result;
    Scenario s = scenario;
    if (m_kind == Kind::Texts) {
        if (!m_textsBefore || !m_textsAfter) {
            result.error = tr("ce changement ne porte sur rien");
            return result;
        }
        if (!(ScenarioTexts{s.title, s.commentary, s.galileanCommentary, s.reflections} == *m_textsBefore)) {
            result.error = tr("le titre ou le commentaire a changé depuis");
            return result;
        }
        s.title = m_textsAfter->title;
        s.commentary = m_textsAfter->commentary;
        s.galileanCommentary = m_textsAfter->galileanCommentary;
        s.reflections = m_textsAfter->reflections;
    } else {
        // The reference frame stays first: no frame goes before it, and it
        // cannot be removed.
        const int count = int(s.frames.size());
        const bool adds = m_kind == Kind::AddFrame;
        if ((adds && (m_index < 1 || m_index > count))
            || (!adds && (m_index < 0 || m_index >= count || !m_frameBefore))
            || (m_kind != Kind::RemoveFrame && !m_frameAfter) || (m_kind == Kind::RemoveFrame && m_index == 0)) {
            result.error = m_kind == Kind::RemoveFrame && m_index == 0
                ? tr("le référentiel de référence ne peut pas être retiré")
                : tr("ce référentiel n'existe pas");
            return result;
        }
        if (!adds && !(s.frames[std::size_t(m_index)] == *m_frameBefore)) {
            result.error = tr("le référentiel « %1 » a changé depuis").arg(m_frameBefore->name.in(language));
            return result;
        }
        switch (m_kind) {
        case Kind::AddFrame:
            s.frames.insert(s.frames.begin() + m_index, *m_frameAfter);
            shiftFrames(s, m_index, 1);
            break;
        case Kind::RemoveFrame: {
            QStringList users;
            for (Object& o : s.objects)
                if (const int* frame = restFrame(o); (frame && *frame == m_index) || headsFor(o, m_index))
                    users << tr("« %1 »").arg(objectName(o).in(language));
            if (!users.isEmpty()) {
                // A few names are enough to find them.
                if (users.size() > 3)
                    users = users.mid(0, 3) << QStringLiteral("…");
                result.error = tr("le référentiel « %1 » est encore celui de %2 : choisissez d'abord un autre "
                                  "référentiel pour ces objets")
                                   .arg(m_frameBefore->name.in(language), users.join(QStringLiteral(", ")));
                return result;
            }
            s.frames.erase(s.frames.begin() + m_index);
            shiftFrames(s, m_index + 1, -1);
            break;
        }
        default: s.frames[std::size_t(m_index)] = *m_frameAfter; break;
        }
    }
    return judged(s, language);
}

EditResult ScenarioEdit::applyToQuantity(const Scenario& scenario, Language language) const
{
    EditResult result;
    if (m_index < 0 || m_index >= int(scenario.quantities.size()) || !m_quantityBefore || !m_quantityAfter) {
        result.error = tr("cette grandeur n'existe pas");
        return result;
    }
    if (!(scenario.quantities[std::size_t(m_index)] == *m_quantityBefore)) {
        result.error = tr("la grandeur « %1 » a changé depuis").arg(m_quantityBefore->name);
        return result;
    }
    Scenario s = scenario;
    s.quantities[std::size_t(m_index)] = *m_quantityAfter;
    return judged(s, language);
}

EditResult ScenarioEdit::apply(const Scenario& scenario, Language language) const
{
    if (m_kind == Kind::Quantity)
        return applyToQuantity(scenario, language);
    if (!onObject())
        return applyToFrames(scenario, language);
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
            if (const int* carrier = carrierOf(o); carrier && *carrier == m_index) {
                result.error = std::holds_alternative<Mirror>(o)
                    ? tr("« %1 » porte le miroir « %2 » : retirez d'abord le miroir")
                          .arg(objectName(*m_before).in(language), objectName(o).in(language))
                    : tr("« %1 » porte la source « %2 » : retirez d'abord la source")
                          .arg(objectName(*m_before).in(language), objectName(o).in(language));
                return result;
            }
        s.objects.erase(s.objects.begin() + m_index);
        shiftCarriers(s, m_index + 1, -1, -1);
        break;
    default: // Replace
        s.objects[std::size_t(m_index)] = *m_after;
        break;
    }
    return judged(s, language);
}

QString ScenarioEdit::check(const Scenario& scenario, Language language)
{
    return judged(scenario, language).error;
}

EditResult ScenarioEdit::judged(const Scenario& scenario, Language language)
{
    // The reader is the one judge of a scenario: the edited one goes through
    // exactly the checks a file would.
    EditResult result;
    ReadResult read = ScenarioReader::fromJson(ScenarioWriter::toJson(scenario), language);
    if (read.ok()) {
        result.scenario = std::move(read.scenario);
        return result;
    }
    QString message = read.error;
    static const QRegularExpression Numbered(QStringLiteral("^(objects|frames)\\[(\\d+)\\]"));
    const QRegularExpressionMatch match = Numbered.match(message);
    if (match.hasMatch()) {
        const auto index = std::size_t(match.captured(2).toInt());
        const bool object = match.captured(1) == QLatin1String("objects");
        if (object ? index < scenario.objects.size() : index < scenario.frames.size())
            message.replace(0, match.capturedLength(),
                            tr("« %1 »").arg(object ? objectName(scenario.objects[index]).in(language)
                                                    : scenario.frames[index].name.in(language)));
    }
    // A step of the activity, by its number: "l'étape 2 de l'activité : …".
    static const QRegularExpression Step(QStringLiteral("^activity\\.steps\\[(\\d+)\\][^ ]*"));
    const QRegularExpressionMatch step = Step.match(message);
    if (step.hasMatch())
        message.replace(0, step.capturedLength(), tr("l'étape %1 de l'activité").arg(step.captured(1).toInt() + 1));
    result.error = message;
    return result;
}

} // namespace laboratory
