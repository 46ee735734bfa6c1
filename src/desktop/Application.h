#pragma once
// Room desktop/: what makes the program a desktop program, whatever it
// shows: this set-up, the command line (CommandLine), the settings file
// (Settings) and what it carries over between runs (RememberedState, through
// the small RememberedWindow interface), the Aide menu and its windows
// (HelpMenu, HelpWindow, ShortcutList) and the texts rewritten on a language
// change (Retranslation). Uses i18n/, texts/ and platform/; shell/ uses it.
//
// What main() does to the QApplication before opening a window: the window
// icon, embedded in the program, and the desktop entry name, so that window
// managers show our icon and match the window to kestravo.desktop; and the
// names under which the settings are kept.

namespace Application {

// Needs a QApplication. Safe to call more than once.
void setUp();

// The program's name, maker and version as Qt reports them; needs no
// application object. setUp() calls it.
void identify();

} // namespace Application
