#pragma once
// Isolates a test that changes the language: settings go to a temporary
// folder, and at the end the translators are removed and the number locale,
// the settings path and the application names are put back, so the tests
// that follow see the French source texts as before.

#include "i18n/Language.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>

class LanguageScope {
public:
    LanguageScope()
        : m_locale(QLocale())
        , m_organisation(QCoreApplication::organizationName())
        , m_application(QCoreApplication::applicationName())
    {
        QCoreApplication::setOrganizationName(QStringLiteral("kestravo"));
        QCoreApplication::setApplicationName(QStringLiteral("kestravo"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
    }
    ~LanguageScope()
    {
        Language::instance().setOverride(QString());
        Language::instance().unload();
        QLocale::setDefault(m_locale);
        QCoreApplication::setOrganizationName(m_organisation);
        QCoreApplication::setApplicationName(m_application);
    }
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;

    bool valid() const { return m_settings.isValid(); }

private:
    QTemporaryDir m_settings;
    QLocale m_locale;
    QString m_organisation, m_application;
};
