/*
 * Passes requests to an inner catalogue and keeps a map from the text shown to the request behind
 * it, guarded by a mutex because translate() may run in several threads.
 */
#include "i18n/RecordingTranslator.h"

#include <QMutexLocker>

RecordingTranslator::RecordingTranslator(QObject* parent)
    : QTranslator(parent)
{
}

bool RecordingTranslator::loadCatalogue(const QString& file)
{
    m_loaded = m_catalogue.load(file);
    return m_loaded;
}

QString RecordingTranslator::translate(const char* context, const char* sourceText, const char* disambiguation,
                                       int n) const
{
    const QString translated =
        m_loaded ? m_catalogue.translate(context, sourceText, disambiguation, n) : QString();
    // A null result lets Qt fall back on the source text, which is then what
    // the user sees.
    const QString shown = translated.isNull() ? QString::fromUtf8(sourceText) : translated;
    QMutexLocker lock(&m_mutex);
    // When two sources give the same text, the first one recorded stays. Source holds QByteArray
    // copies, so an entry does not depend on the caller's pointers.
    if (!m_sources.contains(shown))
        m_sources.insert(shown, Source{context, sourceText, disambiguation, n});
    return translated;
}

std::optional<RecordingTranslator::Source> RecordingTranslator::sourceOf(const QString& shown) const
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_sources.constFind(shown);
    if (it == m_sources.constEnd())
        return std::nullopt;
    return *it;
}
