#pragma once
// The lessons of the "Sujets" menu by number, as the command line names them:
// 1 to CommandLine::LessonCount, in the order of the menu.

class MainForm;
class QAction;

class LessonNumbers {
public:
    // The menu item of lesson number, or nullptr for a number out of range.
    static QAction* item(const MainForm& main, int number);
    // Chooses the lesson from its menu item once the event loop runs, as a
    // click would; false for a number out of range.
    static bool start(MainForm& main, int number);
};
