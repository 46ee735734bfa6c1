#pragma once
// Where the diagram window opens, free of widgets: beside the stage's window
// when the screen has room for it (right first, then left), else at the
// screen's right edge over the stage; never larger than the screen's
// available area, at any scale factor (all in the same logical pixels).

#include <QRect>
#include <QSize>

// `available` the screen's area free of panels, `stage` the main window's
// frame, `wanted` and `minimum` the diagram window's frame sizes.
QRect diagramPlacement(const QRect& available, const QRect& stage, const QSize& wanted, const QSize& minimum);
