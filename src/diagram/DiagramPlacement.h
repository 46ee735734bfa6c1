#pragma once
// Where the diagram opens, free of widgets. diagramPlacement: the window
// beside the stage's window when the screen has room for it (right first,
// then left), else at the screen's right edge over the stage; never larger
// than the screen's available area, at any scale factor (all in the same
// logical pixels). diagramLayout: the whole choice, which the main window
// carries out: that window, else a panel docked in the main window on the
// side the user chose, and in full screen the screen shared side by side.

#include <QRect>
#include <QSize>

// `available` the screen's area free of panels, `stage` the main window's
// frame, `wanted` and `minimum` the diagram window's frame sizes.
QRect diagramPlacement(const QRect& available, const QRect& stage, const QSize& wanted, const QSize& minimum);

enum class DockSide { Left, Right, Below };

struct DiagramLayout {
    enum class Kind { Window, Docked, SideBySide };
    Kind kind = Kind::Window;
    QRect window;                    // Window: the diagram window's frame
    DockSide side = DockSide::Right; // Docked: where the panel goes
    QSize panel;                     // Docked: its size, inside the available area
    QRect stage, diagram;            // SideBySide: the two parts of the screen
};

// `fullScreen` when the stage fills the screen (full screen, presentation
// mode): `available` is then the whole screen.
DiagramLayout diagramLayout(const QRect& available, const QRect& stage, const QSize& wanted, const QSize& minimum,
                            bool fullScreen, DockSide side);
