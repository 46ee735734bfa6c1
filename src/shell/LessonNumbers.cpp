#include "shell/LessonNumbers.h"

#include "shell/MainForm.h"

#include <QAction>
#include <QTimer>

QAction* LessonNumbers::item(const MainForm& main, int number)
{
    // Three lessons straight under "Sujets", then the three cases of "Encore Simultanéité".
    if (number >= 1 && number <= 3)
        return main.Menu2.item(number - 1);
    if (number >= 4 && number <= 6)
        return main.Menu3.item(number - 4);
    return nullptr;
}

bool LessonNumbers::start(MainForm& main, int number)
{
    QAction* action = item(main, number);
    if (!action)
        return false;
    QTimer::singleShot(0, action, &QAction::trigger);
    return true;
}
