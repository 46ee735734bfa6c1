#include "desktop/Settings.h"

#include <QFile>
#include <QSettings>

#include <cmath>

Settings::Settings()
    : m_store(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("kestravo"),
                                          QStringLiteral("kestravo")))
{
    open();
}

Settings::Settings(const QString& fileName)
    : m_store(std::make_unique<QSettings>(fileName, QSettings::IniFormat))
{
    open();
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
    if (QFile::exists(file) && !QFile(file).open(QIODevice::ReadOnly))
        m_loaded = false;
    if (m_store->status() != QSettings::NoError)
        m_loaded = false;
    if (m_store->status() == QSettings::FormatError)
        m_replace = true;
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
        m_replace = false;
        m_loaded = true;
    }
    m_store->setValue(key, value);
}

void Settings::remove(const QString& key)
{
    m_store->remove(key);
}

bool Settings::save()
{
    m_store->sync();
    // A parse error of the file as it was read stays reported after a good write.
    return m_store->status() != QSettings::AccessError;
}
