// KESTRAVO: lessons on fast-moving reference frames.
#include "desktop/Application.h"
#include "desktop/CommandLine.h"
#include "desktop/LaboratoryActivity.h"
#include "desktop/LaboratoryEvents.h"
#include "desktop/RememberedState.h"
#include "desktop/Settings.h"
#include "i18n/Language.h"
#include "laboratory/BuiltInScenarios.h"
#include "labwindow/LabText.h"
#include "labwindow/LabWorksheet.h"
#include "labwindow/LaboratoryWindow.h"
#include "platform/Fonts.h"
#include "platform/ImageMemory.h"
#include "shell/ClassroomMenus.h"
#include "shell/LessonNumbers.h"
#include "shell/LessonWorksheet.h"
#include "shell/MainForm.h"
#include "worksheet/WorksheetPrint.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QMainWindow>

#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    ImageMemory::keepLargeBuffersApart();
    Application::identify();
    Settings::setAsideUserFileIfTooLarge(); // before anything reads it
    // Read before the application object, so that --help, --version and a
    // mistake answer without a display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine commandLine(arguments);
    if (!commandLine.runs())
        return Application::answerOnTerminal(argc, argv, arguments);
    if (commandLine.printActivity() || !commandLine.classSummary().isEmpty()) {
        // Without a display, like the events table; a PDF is laid out on the
        // offscreen platform.
        if (!commandLine.pdf().isEmpty())
            qputenv("QT_QPA_PLATFORM", "offscreen");
        std::unique_ptr<QCoreApplication> core = commandLine.pdf().isEmpty()
            ? std::make_unique<QCoreApplication>(argc, argv)
            : std::make_unique<QGuiApplication>(argc, argv);
        Application::identify();
        Language::instance().setOverride(commandLine.language());
        Language::instance().applyChosen();
        return commandLine.printActivity()
            ? LaboratoryActivity::printKey(commandLine.laboratory(), commandLine.quantityValues())
            : LaboratoryActivity::printClassSummary(commandLine.classSummary(), commandLine.csv(), commandLine.pdf());
    }
    if (commandLine.printEvents() || commandLine.printQuantities()) {
        // No display needed: the translations come through a core application.
        QCoreApplication core(argc, argv);
        Application::identify();
        Language::instance().setOverride(commandLine.language());
        Language::instance().applyChosen();
        return LaboratoryEvents::print(commandLine.laboratory(), commandLine.quantityValues(),
                                       commandLine.printQuantities());
    }

    if (!commandLine.worksheet().isEmpty()) {
        // Written without a display, on the offscreen platform.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        Application::setUp();
        Language::instance().setOverride(commandLine.language());
        Language::instance().applyChosen();
        Fonts::install();
        const auto paper = worksheet::WorksheetPrint::paperFor(QLocale::system());
        // The dialog's first choices unless the command line says
        // otherwise: the same sheet by either route for the same choices.
        worksheet::Options options;
        options.answers = commandLine.answers();
        options.decimals = commandLine.decimals();
        options.fractions = commandLine.fractions();
        options.inkSaving = !commandLine.fullColour();
        const QString failure = commandLine.worksheetData()
            ? LessonWorksheet::writeData(commandLine.lesson(), commandLine.worksheet())
            : commandLine.lesson() > 0
            ? LessonWorksheet::write(commandLine.lesson(), commandLine.worksheet(), options, paper)
            : LabWorksheet::write(commandLine.laboratory(), commandLine.worksheet(), options, paper,
                                  commandLine.quantityValues());
        if (failure.isEmpty())
            return 0;
        Application::printError(failure);
        return 2;
    }

    Language::instance().setOverride(commandLine.language()); // --lang, for this run only
    auto noDisplay = std::make_unique<Application::DisplayGuard>(
        Application::noDisplayMessage(Language::instance().chosen()));
    QApplication app(argc, argv);
    noDisplay.reset();
    Application::setUp();
    Application::quitOnSignals();
    Language::instance().applyChosen();
    Fonts::install();
    const QString scenario = commandLine.laboratory();
    if (!scenario.isEmpty()) {
        // A scenario that cannot be read is said here, before any window.
        const laboratory::ReadResult read = laboratory::BuiltInScenarios::open(scenario, commandLine.quantityValues(), labtext::language());
        if (!read.ok()) {
            Application::printError(read.error);
            return 2;
        }
    }
    Settings settings;
    MainForm mainForm;
    RememberedState remembered(*mainForm.classroom, settings);
    mainForm.quitWhenLastWindowCloses();
    mainForm.Show();
    remembered.restoreWindow(commandLine.fullScreen());
    if (!scenario.isEmpty())
        LaboratoryWindow::open(mainForm.form.window(), scenario, commandLine.quantityValues());
    if (commandLine.lesson() > 0)
        LessonNumbers::start(mainForm, commandLine.lesson());
    return app.exec();
}
