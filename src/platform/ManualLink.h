#pragma once
// How a window of a lower room opens the user manual, which lives higher up
// (desktop's ManualWindow): the room that owns the manual hands over an
// opener once, and any window asks for a page by its file name
// ("laboratory.md"). With no opener set, asking does nothing.

#include <QString>

#include <functional>

class QWidget;

class ManualLink {
public:
    using Opener = std::function<void(const QString& page)>;

    static void setOpener(Opener opener);
    static bool hasOpener();
    // Opens the manual at `page` (a file name of the manual, optionally with
    // "#heading").
    static void open(const QString& page);
    // Gives `window` an F1 key that opens the manual at `page` while that
    // window is active.
    static void addHelpKey(QWidget* window, const QString& page);
};
