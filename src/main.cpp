// KESTRAVO: lessons on fast-moving reference frames.
#include "platform/Fonts.h"
#include "shell/Application.h"
#include "shell/CommandLine.h"
#include "shell/LessonNumbers.h"
#include "shell/MainForm.h"
#include "shell/RememberedState.h"
#include "shell/Settings.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // Read before the application object, so that --help, --version and a
    // mistake answer without a display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine commandLine(arguments);
    if (!commandLine.runs()) {
        commandLine.printMessage();
        return commandLine.exitCode();
    }

    QApplication app(argc, argv);
    Application::setUp();
    Fonts::install();
    // Language choice: the --lang value, "fr", "en" or empty, goes to the
    // language set-up here, before any window is made:
    //   Language::setOverride(commandLine.language());
    Settings settings;
    MainForm mainForm;
    RememberedState remembered(mainForm, settings);
    mainForm.quitWhenLastWindowCloses();
    mainForm.Show();
    remembered.restoreWindow(commandLine.fullScreen());
    if (commandLine.lesson() > 0)
        LessonNumbers::start(mainForm, commandLine.lesson());
    return app.exec();
}
