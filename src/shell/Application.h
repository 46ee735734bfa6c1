#pragma once
// What main() does to the QApplication before opening a window: the window
// icon, embedded in the program, the desktop entry name, so that window
// managers show our icon and match the window to kestravo.desktop, and the
// names and version under which settings are kept.

namespace Application {

// Needs a QApplication. Safe to call more than once.
void setUp();

} // namespace Application
