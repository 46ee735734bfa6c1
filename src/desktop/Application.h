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
// names under which the settings are kept. And how the program starts and
// ends outside its windows: the answers on the terminal in the user's
// language, no display, and the signals that end it.

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class CommandLine;

namespace Application {

// Needs a QApplication. Safe to call more than once.
void setUp();

// The program's name, maker and version as Qt reports them; needs no
// application object. setUp() calls it.
void identify();

// For a command line that does not run the program (--help, --version, a
// mistake): prints its answer in the user's language (the one --lang names,
// else the remembered one, else the locale's) and returns the exit code.
// Makes an application object of its own, without a display.
int answerOnTerminal(int& argc, char** argv, const QStringList& arguments);

// What is printed when no display can be opened, in the language given
// ("fr" or "en"); needs no application object.
QString noDisplayMessage(const QString& language);

// Held while the QApplication is made: if it cannot open the display, the
// message is printed on the error output and the program ends with status 1
// (instead of Qt's abort). Qt's own warnings from that moment are kept back
// and given on only when the display opened.
class DisplayGuard {
public:
    explicit DisplayGuard(const QString& message);
    ~DisplayGuard();
    DisplayGuard(const DisplayGuard&) = delete;
    DisplayGuard& operator=(const DisplayGuard&) = delete;
};

// A failure on the error output, "kestravo : <message>" in the language
// applied (the English has no space before the colon).
void printError(const QString& message);

// SIGTERM and SIGINT end the program as Ctrl+Q does (what must be
// remembered is written, status 0; nothing is asked), from the event loop. Needs the
// application object.
void quitOnSignals();

} // namespace Application
