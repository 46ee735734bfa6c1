#pragma once
// The program's own translator. It answers from a compiled catalogue (none
// for French, the language the texts are written in) and remembers, for every
// text it hands out, which source text it came from. When the language
// changes, a text already on screen can so be found again and translated into
// the new language, without each window keeping a list of what it wrote.

#include <QHash>
#include <QMutex>
#include <QTranslator>

#include <optional>

class RecordingTranslator : public QTranslator {
public:
    // What QCoreApplication::translate() was asked for.
    struct Source {
        QByteArray context;
        QByteArray sourceText;
        QByteArray disambiguation;
        int n = -1;
    };

    explicit RecordingTranslator(QObject* parent = nullptr);

    // Loads the compiled catalogue (a .qm file or resource); false when it
    // cannot be read, and the translator then hands out the source texts.
    bool loadCatalogue(const QString& file);

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    // Never empty: it must be asked even without a catalogue, to record.
    bool isEmpty() const override { return false; }

    // The source of a text this translator handed out, if it did.
    std::optional<Source> sourceOf(const QString& shown) const;

private:
    QTranslator m_catalogue;
    bool m_loaded = false;
    mutable QMutex m_mutex;
    mutable QHash<QString, Source> m_sources;
};
