#include "CommandSoak.h"

#include "platform/EventPump.h"
#include "shell/ClassroomMenus.h"
#include "desktop/HelpMenu.h"
#include "desktop/HelpWindow.h"
#include "diagram/SpacetimeWindow.h"
#include "i18n/Language.h"
#include "shell/MainForm.h"
#include "timeline/TimelineActions.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>

namespace {

double now()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Only what a user can click: a hidden button is a fault of the cycle.
void press(CommandButton& button)
{
    if (!button.widget()->isVisible()) {
        std::fprintf(stderr, "kestravo_bench: button \"%s\" is not shown\n", qPrintable(button.Caption()));
        return;
    }
    button.widget()->click();
}

// What the program's main loop does between two commands: the pending events,
// then the objects Qt deleted "later" (the main window's layout animations,
// among others). The soak runs from main() without that loop, where these
// deletions would otherwise never come.
void settle()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

CommandSoak::CommandSoak(MainForm& main)
    : m_main(main)
{
}

double CommandSoak::residentMiB()
{
    long pages = 0, resident = 0;
    std::ifstream statm("/proc/self/statm");
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void CommandSoak::cycle()
{
    MainForm& m = m_main;
    ClassroomMenus& view = *m.classroom;
    EventPump::instance().setPaced(false);

    // The diagram window stays open beside the lessons and follows them.
    SpacetimeWindow* diagram = SpacetimeWindow::open(m.form.window(), m.MainPicture.surface().ScaleWidth());
    Language& language = Language::instance();

    // Lessons, each through its menu item, then the buttons they offer. The
    // first one also takes the display commands and another lesson while it
    // plays (that one nests inside it).
    EventPump& pump = EventPump::instance();
    long first = -1;
    pump.setFrameHook([&](long finished) {
        if (first < 0)
            first = finished;
        switch (finished - first) {
        case 100: view.zoomInAction()->trigger(); break;
        case 200: view.fitAction()->trigger(); break;
        case 300: view.fullScreenAction()->trigger(); break;
        case 400: view.copyAction()->trigger(); break;
        case 500: view.fullScreenAction()->trigger(); break;
        case 600: view.originalSizeAction()->trigger(); break;
        case 700: m.Menu3.Click(1); break;
        default: break;
        }
    });
    m.Menu2.Click(0);
    pump.setFrameHook(nullptr);
    press(m.cmdTrain);

    // The time line while a lesson plays: a second back and forward, back to
    // the start, to the end; the language switched and back; the diagram
    // turned to the other frame with the other axes.
    const TimelineActions& timeline = *m.timelineActions;
    first = -1;
    pump.setFrameHook([&](long finished) {
        if (first < 0)
            first = finished;
        switch (finished - first) {
        case 150: timeline.secondBackAction()->trigger(); break;
        case 250: timeline.secondForwardAction()->trigger(); break;
        case 300: language.apply(QStringLiteral("en")); break;
        case 350: diagram->showFrame(spacetime::Referential::Moving, false); break;
        case 400: diagram->setOtherAxes(true); break;
        case 450: timeline.restartAction()->trigger(); break;
        case 500: language.apply(QStringLiteral("fr")); break;
        case 550: diagram->showFrame(spacetime::Referential::Rest, false); break;
        case 600: diagram->setOtherAxes(false); break;
        case 650: timeline.endAction()->trigger(); break;
        default: break;
        }
    });
    m.Menu2.Click(1);
    pump.setFrameHook(nullptr);
    m.Menu2.Click(1);
    m.Menu2.Click(2);
    press(m.cmdTimeDelation);
    press(m.cmdQuestion);
    press(m.cmdRefTrain);
    for (int i = 0; i <= 2; ++i)
        m.Menu3.Click(i);

    // Animation: pause, a single step, resume; every speed and back.
    view.pauseAction()->trigger();
    view.stepAction()->trigger();
    view.pauseAction()->trigger();
    for (QAction* a : {view.slowerAction(), view.slowerAction(), view.fasterAction(), view.fasterAction(),
                       view.fasterAction(), view.fasterAction(), view.normalSpeedAction()})
        a->trigger();
    settle();

    // Display: every zoom step up and down, fitted, original; full screen.
    for (int i = 0; i < 10; ++i)
        view.zoomInAction()->trigger();
    for (int i = 0; i < 10; ++i)
        view.zoomOutAction()->trigger();
    view.fitAction()->trigger();
    settle();
    view.fitAction()->trigger();
    view.originalSizeAction()->trigger();
    view.fullScreenAction()->trigger();
    settle();
    view.fullScreenAction()->trigger();
    settle();
    view.copyAction()->trigger();

    // The windows beside the main one, opened and closed.
    m.Menu1.Click(0);
    settle();
    m.frmIntroduction.form.window()->close();
    HelpMenu& help = *m.help;
    help.guideAction()->trigger();
    help.shortcutsAction()->trigger();
    help.aboutAction()->trigger();
    settle();
    help.guideWindow()->close();
    help.shortcutsWindow()->close();
    if (help.aboutBox())
        help.aboutBox()->close();
    settle();

    // The language switched with no lesson running, and back.
    language.apply(QStringLiteral("en"));
    settle();
    language.apply(QStringLiteral("fr"));
    settle();
}

double CommandSoak::run(double seconds)
{
    const double start = residentMiB();
    std::printf("soak: resident %.1f MiB at start\n", start);
    std::fflush(stdout);
    const double t0 = now();
    cycle();
    const double afterFirst = residentMiB();
    std::printf("soak: resident %.1f MiB after the first cycle (%.1f s)\n", afterFirst, now() - t0);
    std::fflush(stdout);
    int cycles = 1;
    double nextReport = now() + 60;
    while (now() - t0 < seconds) {
        cycle();
        ++cycles;
        if (now() >= nextReport) {
            std::printf("soak: resident %.1f MiB after %d cycles (%.0f s)\n", residentMiB(), cycles, now() - t0);
            std::fflush(stdout);
            nextReport += 60;
        }
    }
    const double end = residentMiB();
    std::printf("soak: resident %.1f MiB at the end, after %d cycles in %.0f s; growth after the first cycle "
                "%.2f MiB\n",
                end, cycles, now() - t0, end - afterFirst);
    return end - afterFirst;
}
