#pragma once
// The language of the program's texts: French (the language they are written
// in) or English. It follows the user's locale (French for any French locale,
// English otherwise) unless the user chose one in the "Aide" menu, which is
// remembered, or the command line asks for one for this run. Choosing a
// language installs the program's translation and Qt's own (standard dialogs,
// key names) and announces the change so the windows can rewrite their texts.

#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QTranslator;
class RecordingTranslator;

class Language : public QObject {
    Q_OBJECT
public:
    static Language& instance();

    // The languages offered, as two-letter codes: "fr", "en".
    static QStringList codes();
    // The name of a language in that language ("Français", "English").
    static QString nativeName(const QString& code);
    // "fr" or "en" for a code given by the user (any case, spaces around),
    // an empty string for anything else.
    static QString normalised(const QString& code);
    // The language for a locale: French for any French locale, else English.
    static QString forLocale(const QLocale& locale);
    // The language for the user's environment (its preferred UI languages).
    static QString forSystem();

    // The language asked for on the command line, used instead of the
    // remembered one for this run. False (and nothing changed) when the code
    // is neither "fr" nor "en"; an empty code clears the override.
    bool setOverride(const QString& code);
    QString overrideCode() const { return m_override; }

    // The language to start in: the override, else the remembered choice,
    // else the one of the locale.
    QString chosen() const;
    // Applies chosen(); main() calls it before opening any window.
    void applyChosen();
    // The user's choice from the menu: remembered, and applied at once.
    void choose(const QString& code);
    // A text of ours in a language ("fr" or "en"), read from the catalogue
    // directly: for what is said before there is an application object.
    static QString translatedNow(const QString& code, const char* context, const char* sourceText);
    // Installs the translations of a language ("fr" or "en") now.
    void apply(const QString& code);
    // Removes every translation this object installed: the source texts again.
    void unload();

    // The language in use; empty before any was applied.
    QString current() const { return m_current; }

    // A text shown before the last change of language, in the new language.
    // A text that did not come from a translation comes back unchanged.
    QString retranslated(const QString& shown) const;

    // The settings key of the remembered choice.
    static constexpr const char* SettingsKey = "language";

signals:
    // After the translations changed; the windows rewrite their texts.
    void changed();

private:
    Language() = default;
    ~Language() override;
    void remove();

    QString m_override;
    QString m_current;
    std::unique_ptr<RecordingTranslator> m_translator;
    std::unique_ptr<RecordingTranslator> m_previous;
    std::unique_ptr<QTranslator> m_qtTranslator;
};
