// Developer tool: the program's main window, rendered offscreen at a chosen
// screen size after a lesson has played to its end, saved as a PNG. Makes
// the screenshot the AppStream metainfo shows:
//
//   QT_QPA_PLATFORM=offscreen window_png LESSON WIDTH HEIGHT OUT.png
//
// LESSON numbers the lessons as --lesson does (1 to 6, the order of the
// "Sujets" menu).

#include "platform/EventPump.h"
#include "platform/Fonts.h"
#include "platform/Screen.h"
#include "desktop/Application.h"
#include "shell/LessonNumbers.h"
#include "shell/MainForm.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QPixmap>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    bool ok[3] = {false, false, false};
    const int lesson = args.value(0).toInt(&ok[0]);
    const int width = args.value(1).toInt(&ok[1]);
    const int height = args.value(2).toInt(&ok[2]);
    if (args.size() != 4 || !ok[0] || !ok[1] || !ok[2] || width < 100 || height < 100) {
        std::fprintf(stderr, "usage: window_png LESSON WIDTH HEIGHT OUT.png\n");
        return 2;
    }
    Application::setUp();
    Fonts::install();
    Screen::setSizeForTesting(width, height);
    EventPump::instance().setPaced(false);

    MainForm main;
    QAction* item = LessonNumbers::item(main, lesson);
    if (!item) {
        std::fprintf(stderr, "window_png: no lesson %d\n", lesson);
        return 2;
    }
    main.Show();
    main.form.window()->resize(width, height);
    item->trigger(); // plays the whole lesson before it returns
    QApplication::processEvents();
    if (!main.form.window()->grab().save(args.value(3), "PNG")) {
        std::fprintf(stderr, "window_png: cannot write %s\n", qPrintable(args.value(3)));
        return 1;
    }
    return 0;
}
