/*
 * Works out which of the two language codes applies and swaps the installed translators to match.
 * The code comes from the override, else the stored setting, else the system's UI languages, and
 * normalised() turns what it does not recognise into an empty string that callers treat as no
 * choice. apply() builds the new translators, removes the old ones, installs the new and emits
 * changed(). The outgoing recording translator is kept for one more round, because retranslated()
 * searches it for the source of a text still on screen.
 */
#include "i18n/Language.h"

#include "i18n/RecordingTranslator.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QSettings>
#include <QTranslator>

namespace {

const QString French = QStringLiteral("fr");
const QString English = QStringLiteral("en");

// Numbers in the texts follow the language: the user's own locale when it
// speaks that language (so a Swiss or Canadian user keeps theirs), else the
// language's main one.
QLocale numberLocale(const QString& code)
{
    const QLocale::Language language = code == French ? QLocale::French : QLocale::English;
    const QLocale system = QLocale::system();
    // A system set to Swiss French keeps its own number format for "fr", but gets the United
    // Kingdom's for "en".
    if (system.language() == language)
        return system;
    return code == French ? QLocale(QLocale::French, QLocale::France)
                          : QLocale(QLocale::English, QLocale::UnitedKingdom);
}

} // namespace

Language& Language::instance()
{
    static Language* language = new Language; // lives as long as the program
    return *language;
}

// Defined here, where RecordingTranslator and QTranslator are complete types: the header only
// declares them, and the unique_ptr members need the full types to delete them.
Language::~Language() = default;

QStringList Language::codes()
{
    return {French, English};
}

QString Language::nativeName(const QString& code)
{
    if (code == French)
        return QStringLiteral("Français");
    if (code == English)
        return QStringLiteral("English");
    return QString();
}

QString Language::normalised(const QString& code)
{
    // " EN " gives "en", while "en-GB" is not in the list and gives an empty string.
    const QString c = code.trimmed().toLower();
    return codes().contains(c) ? c : QString();
}

QString Language::forLocale(const QLocale& locale)
{
    return locale.language() == QLocale::French ? French : English;
}

QString Language::forSystem()
{
    const QLocale system = QLocale::system();
    const QStringList preferred = system.uiLanguages();
    // Only the first preferred UI language counts, and it may differ from the locale used for
    // formats. The system locale itself decides only when the list is empty.
    return forLocale(preferred.isEmpty() ? system : QLocale(preferred.first()));
}

bool Language::setOverride(const QString& code)
{
    // Tested before normalised(), which also returns an empty string for an unknown code: clearing
    // must succeed where a bad code is refused.
    if (code.isEmpty()) {
        m_override.clear();
        return true;
    }
    const QString c = normalised(code);
    if (c.isEmpty())
        return false;
    m_override = c;
    return true;
}

QString Language::chosen() const
{
    if (!m_override.isEmpty())
        return m_override;
    // A remembered value that is not one of ours (an edited or damaged
    // settings file) is ignored.
    const QString remembered = normalised(QSettings().value(QLatin1String(SettingsKey)).toString());
    if (!remembered.isEmpty())
        return remembered;
    return forSystem();
}

QString Language::translatedNow(const QString& code, const char* context, const char* sourceText)
{
    const QString c = normalised(code);
    // A local translator that is never installed, so the current language is untouched. French, an
    // unknown code, a catalogue that fails to load and a text without translation all end at the
    // source text.
    QTranslator catalogue;
    if (!c.isEmpty() && c != French && catalogue.load(QStringLiteral(":/i18n/kestravo_%1.qm").arg(c))) {
        const QString text = catalogue.translate(context, sourceText);
        if (!text.isEmpty())
            return text;
    }
    return QString::fromUtf8(sourceText);
}

void Language::applyChosen()
{
    apply(chosen());
}

void Language::choose(const QString& code)
{
    const QString c = normalised(code);
    if (c.isEmpty())
        return;
    // Only this path writes the setting. apply() does not, so an override for one run leaves the
    // remembered choice as it was.
    QSettings().setValue(QLatin1String(SettingsKey), c);
    apply(c);
}

void Language::apply(const QString& code)
{
    const QString c = normalised(code);
    if (c.isEmpty())
        return;

    // Installed for French too, without a catalogue: it then records the source texts shown, so
    // that a later switch to English can find them.
    auto translator = std::make_unique<RecordingTranslator>();
    if (c != French) // French is the language of the source texts
        translator->loadCatalogue(QStringLiteral(":/i18n/kestravo_%1.qm").arg(c));
    auto qtTranslator = std::make_unique<QTranslator>();
    const bool qtLoaded = qtTranslator->load(QStringLiteral("qtbase_") + c,
                                             QLibraryInfo::path(QLibraryInfo::TranslationsPath));

    // Must come before the moves below. remove() works through m_translator, and once that is
    // moved away the old translator, still alive in m_previous, would stay installed.
    remove();
    // The last translator installed is asked first: Qt's own texts go to
    // Qt's catalogue, ours reach the recording translator.
    QCoreApplication::installTranslator(translator.get());
    if (qtLoaded)
        QCoreApplication::installTranslator(qtTranslator.get());
    // This destroys the translator from two changes ago, so only texts shown since the previous
    // change can be traced.
    m_previous = std::move(m_translator);
    m_translator = std::move(translator);
    m_qtTranslator = qtLoaded ? std::move(qtTranslator) : nullptr;
    m_current = c;
    QLocale::setDefault(numberLocale(c));
    // Last, so that a slot calling current() or retranslated() already meets the new state.
    emit changed();
}

void Language::remove()
{
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
    if (m_qtTranslator)
        QCoreApplication::removeTranslator(m_qtTranslator.get());
}

void Language::unload()
{
    // changed() is not emitted here, and the override and the stored choice remain for a later
    // applyChosen().
    remove();
    m_translator.reset();
    m_previous.reset();
    m_qtTranslator.reset();
    m_current.clear();
    QLocale::setDefault(QLocale::system());
}

QString Language::retranslated(const QString& shown) const
{
    if (!m_previous || shown.isEmpty())
        return shown;
    // The match is on the whole text: one completed after translation, with %1 filled in for
    // instance, is not found and comes back as it was.
    const auto source = m_previous->sourceOf(shown);
    if (!source)
        return shown;
    // Going through the application asks the new translators and also records the result for the
    // next change. A null disambiguation is passed on as nullptr because constData() would turn it
    // into an empty string.
    return QCoreApplication::translate(source->context.constData(), source->sourceText.constData(),
                                       source->disambiguation.isNull() ? nullptr
                                                                       : source->disambiguation.constData(),
                                       source->n);
}
