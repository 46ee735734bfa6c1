// Developer tool: the program's main window, rendered offscreen at a chosen
// screen size after a lesson has played to its end, saved as a PNG. Makes
// the screenshot the AppStream metainfo shows, and the README's:
//
//   QT_QPA_PLATFORM=offscreen window_png [--diagram] LESSON WIDTH HEIGHT OUT.png
//   QT_QPA_PLATFORM=offscreen window_png --lab SCENARIO AT WIDTH HEIGHT OUT.png
//
// LESSON numbers the lessons as --lesson does (1 to 6, the order of the
// "Sujets" menu); --diagram opens the spacetime diagram (Ctrl+D) first, docked
// in the window when the screen has no room beside it. --lab saves the
// laboratory's window instead, on a built-in scenario or a file, at the
// fraction AT (0 to 1) of the scenario's time.

#include "platform/EventPump.h"
#include "platform/Fonts.h"
#include "platform/Screen.h"
#include "desktop/Application.h"
#include "labwindow/LaboratoryWindow.h"
#include "shell/LessonNumbers.h"
#include "shell/MainForm.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>

#include <cstdio>
#include <functional>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: window_png [--diagram] LESSON WIDTH HEIGHT OUT.png\n"
                         "       window_png --lab SCENARIO AT WIDTH HEIGHT OUT.png\n");
    return 2;
}

// The menu item that has these keys, in any menu of the bar.
QAction* itemWithKeys(const QMenuBar* bar, const QKeySequence& keys)
{
    std::function<QAction*(const QMenu*)> walk = [&](const QMenu* menu) -> QAction* {
        for (QAction* a : menu->actions()) {
            if (a->menu()) {
                if (QAction* found = walk(a->menu()))
                    return found;
            } else if (a->shortcuts().contains(keys)) {
                return a;
            }
        }
        return nullptr;
    };
    for (QAction* top : bar->actions())
        if (top->menu())
            if (QAction* found = walk(top->menu()))
                return found;
    return nullptr;
}

bool save(QWidget* window, const QString& file)
{
    QApplication::processEvents();
    if (!window->grab().save(file, "PNG")) {
        std::fprintf(stderr, "window_png: cannot write %s\n", qPrintable(file));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool diagram = args.value(0) == QStringLiteral("--diagram");
    const bool lab = args.value(0) == QStringLiteral("--lab");
    if (diagram)
        args.removeFirst();
    QString scenario;
    double at = 0;
    bool ok[3] = {false, false, false};
    if (lab) {
        scenario = args.value(1);
        at = args.value(2).toDouble(&ok[0]);
        if (!ok[0] || at < 0 || at > 1)
            return usage();
        args = args.mid(2);
        args[0] = QStringLiteral("1");
    }
    const int lesson = args.value(0).toInt(&ok[0]);
    const int width = args.value(1).toInt(&ok[1]);
    const int height = args.value(2).toInt(&ok[2]);
    if (args.size() != 4 || !ok[0] || !ok[1] || !ok[2] || width < 100 || height < 100)
        return usage();
    Application::setUp();
    Fonts::install();
    Screen::setSizeForTesting(width, height);
    EventPump::instance().setPaced(false);

    MainForm main;
    main.Show();
    main.form.window()->resize(width, height);
    if (lab) {
        auto* window = new LaboratoryWindow(main.form.window());
        if (!window->openScenario(scenario)) {
            std::fprintf(stderr, "window_png: cannot open the scenario %s\n", qPrintable(scenario));
            return 2;
        }
        window->resize(width, height);
        window->show();
        window->pause();
        const laboratory::Span span = window->timeSpan();
        window->setTime(span.from + at * span.length());
        return save(window, args.value(3)) ? 0 : 1;
    }
    QAction* item = LessonNumbers::item(main, lesson);
    if (!item) {
        std::fprintf(stderr, "window_png: no lesson %d\n", lesson);
        return 2;
    }
    if (diagram) {
        QAction* open = itemWithKeys(main.form.menuBar(), QKeySequence(Qt::CTRL | Qt::Key_D));
        if (!open) {
            std::fprintf(stderr, "window_png: no spacetime diagram in the menus\n");
            return 2;
        }
        open->trigger();
    }
    item->trigger(); // plays the whole lesson before it returns
    return save(main.form.window(), args.value(3)) ? 0 : 1;
}
