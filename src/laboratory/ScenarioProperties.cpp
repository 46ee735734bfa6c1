#include "laboratory/ScenarioProperties.h"

namespace laboratory {

using Type = ObjectProperty::Type;

ScenarioProperties::ScenarioProperties(const Scenario& scenario, Language language)
    : m_scenario(scenario)
{
    auto text = [this](const QString& label, const QString& value, Field field, int frame) {
        m_entries.push_back({{label, Type::Text, value, {}, false}, field, frame});
    };
    text(tr("Titre (français)"), scenario.title.fr, Field::TitleFr, -1);
    text(tr("Titre (anglais)"), scenario.title.en, Field::TitleEn, -1);
    text(tr("Commentaire (français)"), scenario.commentary.fr, Field::CommentaryFr, -1);
    text(tr("Commentaire (anglais)"), scenario.commentary.en, Field::CommentaryEn, -1);
    text(tr("Commentaire galiléen (français)"), scenario.galileanCommentary.fr, Field::GalileanFr, -1);
    text(tr("Commentaire galiléen (anglais)"), scenario.galileanCommentary.en, Field::GalileanEn, -1);
    m_entries.push_back({{tr("Réflexions permises"), Type::Count, scenario.reflections, {}, false},
                         Field::Reflections, -1});
    for (int f = 0; f < int(scenario.frames.size()); ++f) {
        const Frame& frame = scenario.frames[std::size_t(f)];
        const QString name = frame.name.in(language);
        text(tr("Référentiel « %1 » : nom (français)").arg(name), frame.name.fr, Field::NameFr, f);
        text(tr("Référentiel « %1 » : nom (anglais)").arg(name), frame.name.en, Field::NameEn, f);
        // The reference frame is at rest by definition.
        if (f > 0)
            m_entries.push_back({{tr("Référentiel « %1 » : β").arg(name), Type::Number, frame.beta, {}, false},
                                 Field::Beta, f});
    }
}

int ScenarioProperties::frameOf(int property) const
{
    return property >= 0 && property < count() ? m_entries[std::size_t(property)].frame : -1;
}

std::optional<ScenarioEdit> ScenarioProperties::edit(int property, const QVariant& value, QString* error) const
{
    auto refuse = [error](const QString& message) {
        if (error)
            *error = message;
        return std::nullopt;
    };
    if (property < 0 || property >= count())
        return refuse(ObjectProperties::tr("cette propriété n'existe pas"));
    const Entry& entry = m_entries[std::size_t(property)];
    if (const QString wrong = wrongValue(entry.property, value); !wrong.isEmpty())
        return refuse(wrong);
    if (entry.frame >= 0) {
        Frame frame = m_scenario.frames[std::size_t(entry.frame)];
        switch (entry.field) {
        case Field::NameFr: frame.name.fr = value.toString(); break;
        case Field::NameEn: frame.name.en = value.toString(); break;
        default: frame.beta = value.toDouble(); break;
        }
        return ScenarioEdit::replaceFrame(m_scenario, entry.frame, frame);
    }
    ScenarioTexts texts{m_scenario.title, m_scenario.commentary, m_scenario.galileanCommentary,
                        m_scenario.reflections};
    LocalText& galilean = texts.galileanCommentary;
    switch (entry.field) {
    case Field::TitleFr: texts.title.fr = value.toString(); break;
    case Field::TitleEn: texts.title.en = value.toString(); break;
    case Field::CommentaryFr: texts.commentary.fr = value.toString(); break;
    case Field::Reflections: texts.reflections = value.toInt(); break;
    case Field::GalileanFr:
    case Field::GalileanEn: {
        // Written in one language first, it stands for both until the other
        // is written; emptied, there is no Galilean commentary.
        const QString written = value.toString();
        const bool wasEmpty = galilean.isEmpty();
        (entry.field == Field::GalileanFr ? galilean.fr : galilean.en) = written;
        if (written.trimmed().isEmpty())
            galilean = {};
        else if (wasEmpty)
            galilean = {written, written};
        break;
    }
    default: texts.commentary.en = value.toString(); break;
    }
    return ScenarioEdit::setTexts(m_scenario, texts);
}

} // namespace laboratory
