#pragma once
// What main() does to the QApplication before opening a window: the window
// icon, embedded in the program, and the desktop entry name, so that window
// managers show our icon and match the window to kestravo.desktop.

namespace Application {

// Needs a QApplication. Safe to call more than once.
void setUp();

} // namespace Application
