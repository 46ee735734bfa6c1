#include "desktop/Application.h"

#include "desktop/CommandLine.h"
#include "i18n/Language.h"
#include "platform/EventPump.h"
#include "platform/FocusStyle.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QSize>
#include <QSocketNotifier>
#include <QString>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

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
    FocusStyle::install(); // a focus ring that can be seen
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


int answerOnTerminal(int& argc, char** argv, const QStringList& arguments)
{
    // The texts are translated through the application object; it needs no
    // display.
    QCoreApplication core(argc, argv);
    identify();
    // The arguments are read twice because a CommandLine translates its message while it is
    // constructed: this reading finds the language, and the second, made once that is applied,
    // builds the text to print.
    const CommandLine first(arguments);
    Language::instance().setOverride(first.language());
    Language::instance().applyChosen();
    const CommandLine translated(arguments);
    translated.printMessage();
    return translated.exitCode();
}

QString noDisplayMessage(const QString& language)
{
    static const char* const Text =
        QT_TRANSLATE_NOOP("Application", "kestravo : aucun écran : définissez DISPLAY, ou voyez kestravo --help");
    return Language::translatedNow(language, "Application", Text) + QLatin1Char('\n');
}

namespace {

QtMessageHandler previousHandler = nullptr;
QByteArray displayMessage;
// A deep copy of one message, since the pointers in Qt's context need not outlive the handler
// call.
struct Held {
    QtMsgType type;
    QByteArray category, file, function;
    int line;
    QString text;
};
std::vector<Held>* heldBack = nullptr;

void whileOpeningDisplay(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        // Qt would abort with advice to reinstall: say what is missing.
        std::fputs(displayMessage.constData(), stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    heldBack->push_back(Held{type, QByteArray(context.category), QByteArray(context.file),
                             QByteArray(context.function), context.line, text});
}

int signalPipe[2] = {-1, -1};

void onEndSignal(int)
{
    // A signal handler may call only async-signal-safe functions, such as write(); the value of
    // the byte is never looked at.
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}

} // namespace

DisplayGuard::DisplayGuard(const QString& message)
{
    displayMessage = message.toLocal8Bit();
    heldBack = new std::vector<Held>;
    previousHandler = qInstallMessageHandler(whileOpeningDisplay);
}

DisplayGuard::~DisplayGuard()
{
    // Restored first, so that the replay below reaches the earlier handler instead of being held
    // back again.
    qInstallMessageHandler(previousHandler);
    for (Held& held : *heldBack) {
        // A null pointer was stored as an empty array; it becomes null again here, which is how Qt
        // marks an unknown place.
        QMessageLogContext context(held.file.isEmpty() ? nullptr : held.file.constData(), held.line,
                                   held.function.isEmpty() ? nullptr : held.function.constData(),
                                   held.category.isEmpty() ? nullptr : held.category.constData());
        qt_message_output(held.type, context, held.text);
    }
    delete heldBack;
    heldBack = nullptr;
}

void printError(const QString& message)
{
    const QString line = QCoreApplication::translate("Application", "kestravo : %1").arg(message);
    std::fputs((line + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
}

void quitOnSignals()
{
    if (signalPipe[0] >= 0)
        return;
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char bytes[16];
        while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
        }
        EventPump::instance().quit(); // nobody to answer a question
    });
    struct sigaction action {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

} // namespace Application
