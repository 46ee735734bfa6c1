#include "desktop/Settings.h"

#include "i18n/Language.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

const QString Organisation = QStringLiteral("kestravo");
const QString ApplicationName = QStringLiteral("kestravo");

// The user's settings file, found without reading it: a settings object of
// another name (whose file does not exist) tells the folder.
QString userFileName()
{
    // The size check must come before a QSettings of the real name parses the file. If the probe's
    // file is ~/.config/kestravo/kestravo-settings-folder.conf, its folder plus the application
    // name gives ~/.config/kestravo/kestravo.conf.
    const QSettings probe(QSettings::NativeFormat, QSettings::UserScope, Organisation,
                          QStringLiteral("kestravo-settings-folder"));
    return QFileInfo(probe.fileName()).absolutePath() + QLatin1Char('/') + ApplicationName
        + QStringLiteral(".conf");
}

// Whether the file holds a value of a kind the program never writes: Qt
// reads "@Variant(" as a serialised value of any of its types, sizes and all.
bool holdsForeignValues(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) && f.readAll().contains("@Variant(");
}

} // namespace

Settings::Settings()
{
    // When the large file cannot be moved, /dev/null stands in for it: it reads as empty, so the
    // defaults apply and the large file is not parsed.
    if (setAsideIfTooLarge(userFileName()))
        m_store = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, Organisation,
                                              ApplicationName);
    else
        m_store = std::make_unique<QSettings>(QStringLiteral("/dev/null"), QSettings::IniFormat);
    open();
}

Settings::Settings(const QString& fileName)
{
    m_store = std::make_unique<QSettings>(setAsideIfTooLarge(fileName) ? fileName : QStringLiteral("/dev/null"),
                                          QSettings::IniFormat);
    open();
}

QStringList Settings::knownKeys()
{
    return {QLatin1String(Key::WindowGeometry), QLatin1String(Key::FullScreen),     QLatin1String(Key::Zoom),
            QLatin1String(Key::FitToWindow),    QLatin1String(Key::SpeedIndex),     QLatin1String(Key::Language),
            QLatin1String(Key::NewLessonStops), QLatin1String(Key::HandoutFolder), QLatin1String(Key::Presentation),
            QLatin1String(Key::CalibratedHands), QLatin1String(Key::DiagramHyperbolae),
            QLatin1String(Key::DiagramSimultaneity), QLatin1String(Key::DiagramDockSide),
            QLatin1String(Key::LaboratoryGeometry), QLatin1String(Key::LaboratoryMaximised),
            QLatin1String(Key::LaboratoryLargeDisplay),
            QLatin1String(Key::LargeDisplay), QLatin1String(Key::HighContrast),
            QLatin1String(Key::WorksheetAnswers), QLatin1String(Key::WorksheetDecimals),
            QLatin1String(Key::WorksheetFractions), QLatin1String(Key::WorksheetInkSaving),
            QLatin1String(Key::WorksheetPaper)};
}

void Settings::setAsideUserFileIfTooLarge()
{
    // The result can be dropped, because the constructor makes the same check again before it
    // opens the file.
    setAsideIfTooLarge(userFileName());
}

bool Settings::setAsideIfTooLarge(const QString& file)
{
    const QFileInfo info(file);
    // A pipe or a device in the file's place could hold a read for ever.
    const bool special = info.exists() && !info.isFile() && !info.isDir();
    const bool tooLarge = !special && info.isFile() && info.size() > MaxFileSize;
    const bool foreign = !special && !tooLarge && info.isFile() && holdsForeignValues(file);
    if (!special && !tooLarge && !foreign)
        return true;
    // An earlier file set aside is kept: this one takes the first free name.
    const QString suffix = QLatin1String(special ? NotAFileSuffix : foreign ? ForeignSuffix : SetAsideSuffix);
    QString aside = file + suffix;
    for (int n = 2; QFileInfo::exists(aside) && n <= MaxSetAside; ++n)
        aside = file + suffix + QLatin1Char('.') + QString::number(n);
    const bool moved = !QFileInfo::exists(aside) && QFile::rename(file, aside);

    // Said before the language is applied, maybe before the application
    // object exists.
    Language& language = Language::instance();
    const QString code = !language.current().isEmpty() ? language.current()
        : !language.overrideCode().isEmpty()            ? language.overrideCode()
                                                        : Language::forSystem();
    // Each reason's two messages: the file set aside, or left where it is.
    static const char* const TooLarge[2] = {
        QT_TRANSLATE_NOOP("Settings", "kestravo : le fichier de réglages « %1 » (%2 Mio) est bien plus grand que ceux "
                                      "que le programme écrit ; il est mis de côté sous « %3 » et les réglages par "
                                      "défaut sont utilisés."),
        QT_TRANSLATE_NOOP("Settings", "kestravo : le fichier de réglages « %1 » (%2 Mio) est bien plus grand que ceux "
                                      "que le programme écrit et ne peut pas être mis de côté ; il est ignoré et les "
                                      "réglages par défaut sont utilisés.")};
    static const char* const Special[2] = {
        QT_TRANSLATE_NOOP("Settings", "kestravo : les réglages « %1 » ne sont pas un fichier ordinaire (tube, "
                                      "périphérique…) ; ils sont mis de côté sous « %2 » et les réglages par défaut "
                                      "sont utilisés."),
        QT_TRANSLATE_NOOP("Settings", "kestravo : les réglages « %1 » ne sont pas un fichier ordinaire (tube, "
                                      "périphérique…) et ne peuvent pas être mis de côté ; ils sont ignorés et les "
                                      "réglages par défaut sont utilisés.")};
    static const char* const Foreign[2] = {
        QT_TRANSLATE_NOOP("Settings", "kestravo : le fichier de réglages « %1 » contient des valeurs d'un genre que le "
                                      "programme n'écrit jamais (« @Variant ») ; il est mis de côté sous « %2 » et "
                                      "les réglages par défaut sont utilisés."),
        QT_TRANSLATE_NOOP("Settings", "kestravo : le fichier de réglages « %1 » contient des valeurs d'un genre que le "
                                      "programme n'écrit jamais (« @Variant ») et ne peut pas être mis de côté ; il "
                                      "est ignoré et les réglages par défaut sont utilisés.")};
    const char* const* texts = special ? Special : foreign ? Foreign : TooLarge;
    const QString text = Language::translatedNow(code, "Settings", texts[moved ? 0 : 1]);
    const QString shownFile = QDir::toNativeSeparators(file);
    const QString shownAside = QDir::toNativeSeparators(aside);
    const QString size = QLocale(code).toString(double(info.size()) / (1024 * 1024), 'f', 1);
    // In one arg() call, so that a "%2" in a file's name stays as it is.
    const QString message = tooLarge ? (moved ? text.arg(shownFile, size, shownAside) : text.arg(shownFile, size))
                                     : (moved ? text.arg(shownFile, shownAside) : text.arg(shownFile));
    // Said once a run, however many times the settings are opened.
    static QStringList said;
    if (!said.contains(file)) {
        said << file;
        std::fputs((message + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
        std::fflush(stderr);
    }
    return moved;
}

Settings::~Settings()
{
    save();
}

void Settings::open()
{
    // A file that exists but cannot be read gives no settings; neither does
    // one QSettings cannot parse, which the next save replaces.
    const QString file = m_store->fileName();
    // A missing file is no failure: m_loaded stays true and each read falls back because its key
    // is absent.
    if (QFile::exists(file) && !QFile(file).open(QIODevice::ReadOnly))
        m_loaded = false;
    if (m_store->status() != QSettings::NoError)
        m_loaded = false;
    // Only a parse error leads to replacement. After a failure to open the file, m_replace stays
    // false and reads keep giving defaults, even after setValue().
    if (m_store->status() == QSettings::FormatError)
        m_replace = true;
}

// Call this before save() for a key outside knownKeys(): save() removes keys it finds in neither
// list, even one set during this run.
void Settings::keep(const QString& key)
{
    if (!m_kept.contains(key))
        m_kept << key;
}

QString Settings::fileName() const
{
    return m_store->fileName();
}

bool Settings::contains(const QString& key) const
{
    return m_loaded && m_store->contains(key);
}

bool Settings::boolValue(const QString& key, bool fallback) const
{
    if (!contains(key))
        return fallback;
    // Going through text accepts a stored bool as well as a hand-written " TRUE " or "1"; a word
    // such as "yes" gives the fallback.
    const QString text = m_store->value(key).toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("0"))
        return false;
    return fallback;
}

int Settings::intValue(const QString& key, int fallback, int min, int max) const
{
    if (!contains(key))
        return fallback;
    bool ok = false;
    const int value = m_store->value(key).toString().trimmed().toInt(&ok);
    // A value out of range is not clamped: with limits 0 and 5, a stored 9 gives the fallback, not
    // 5.
    return ok && value >= min && value <= max ? value : fallback;
}

double Settings::realValue(const QString& key, double fallback, double min, double max) const
{
    if (!contains(key))
        return fallback;
    bool ok = false;
    const double value = m_store->value(key).toString().trimmed().toDouble(&ok);
    return ok && std::isfinite(value) && value >= min && value <= max ? value : fallback;
}

QString Settings::choice(const QString& key, const QString& fallback, const QStringList& allowed) const
{
    if (!contains(key))
        return fallback;
    const QString value = m_store->value(key).toString().trimmed();
    // The match is exact, case included, and the fallback is returned without being checked
    // against the list.
    return allowed.contains(value) ? value : fallback;
}

QByteArray Settings::bytes(const QString& key) const
{
    if (!contains(key))
        return {};
    const QVariant value = m_store->value(key);
    return value.canConvert<QByteArray>() ? value.toByteArray() : QByteArray();
}

void Settings::setValue(const QString& key, const QVariant& value)
{
    if (m_replace) {
        // Start afresh over a file that held no settings we could read.
        m_store->clear();
        // The store now holds only what is set from here on, so reads may use it again and later
        // writes must not clear it.
        m_replace = false;
        m_loaded = true;
    }
    m_store->setValue(key, value);
    m_changed = true;
}

void Settings::remove(const QString& key)
{
    m_store->remove(key);
    m_changed = true;
}

bool Settings::save()
{
    // What is none of ours (a line of garbage reads as a key) is not written
    // back; a Settings that only read writes nothing.
    if (m_changed) {
        const QStringList known = knownKeys() + m_kept;
        const QStringList present = m_store->allKeys();
        const bool foreign = std::any_of(present.begin(), present.end(),
                                         [&known](const QString& key) { return !known.contains(key); });
        // Removed one by one, a foreign key would take the keys under it
        // along: a line "view=" in [General], or "=" in [view], names the
        // whole group. Ours are set aside and the store written afresh.
        if (foreign) {
            std::vector<std::pair<QString, QVariant>> ours;
            for (const QString& key : known) {
                if (m_store->contains(key))
                    ours.emplace_back(key, m_store->value(key));
            }
            m_store->clear();
            for (const auto& [key, value] : ours)
                m_store->setValue(key, value);
        }
        m_changed = false;
    }
    m_store->sync();
    // A parse error of the file as it was read stays reported after a good write.
    return m_store->status() != QSettings::AccessError;
}
