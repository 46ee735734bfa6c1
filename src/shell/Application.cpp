#include "shell/Application.h"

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

namespace Application {

void setUp()
{
    initIconResources();
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/kestravo-%1.png").arg(size), QSize(size, size));
    QGuiApplication::setWindowIcon(icon);
    QGuiApplication::setDesktopFileName(QStringLiteral("kestravo"));
    // Where QSettings() keeps the remembered choices: ~/.config/kestravo/kestravo.conf.
    QCoreApplication::setOrganizationName(QStringLiteral("kestravo"));
    QCoreApplication::setApplicationName(QStringLiteral("kestravo"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KESTRAVO_VERSION));
}

} // namespace Application
