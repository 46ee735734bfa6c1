#include "desktop/Application.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QSize>
#include <QString>

// The icon PNGs live in resources/kestravo.qrc, compiled into this static
// library; nothing else refers to them, so the linker would leave them out
// without this explicit reference. Q_INIT_RESOURCE must be used outside any
// namespace.
static void initIconResources()
{
    Q_INIT_RESOURCE(kestravo);
}

#ifndef KESTRAVO_VERSION
#define KESTRAVO_VERSION "0"
#endif

namespace Application {

void setUp()
{
    initIconResources();
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/kestravo-%1.png").arg(size), QSize(size, size));
    QGuiApplication::setWindowIcon(icon);
    // The desktop entry is named after the component id of the metainfo.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.kestravo"));
    identify();
}

void identify()
{
    // The settings file is named after these: ~/.config/kestravo/kestravo.conf.
    if (QCoreApplication::organizationName().isEmpty())
        QCoreApplication::setOrganizationName(QStringLiteral("kestravo"));
    QCoreApplication::setApplicationName(QStringLiteral("kestravo"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KESTRAVO_VERSION));
}

} // namespace Application
