#pragma once
// The laboratory's larger display: its texts, readings, dots and strokes
// `zoom` times their usual size, and the size a class reads from the back
// of the room.

#include <QFont>

namespace labzoom {

constexpr double Min = 1, Max = 8;
// One step of Ctrl+plus or Ctrl+minus, or of the wheel with Ctrl.
constexpr double Step = 1.25;

// `font` (in points or in pixels) `zoom` times as large.
QFont zoomed(QFont font, double zoom);

// The height of a digit written in `font`, in pixels: what a reader sees of it.
double digitHeight(const QFont& font);

// Readings at least 24 pixels high on a screen 768 pixels high, and as
// much larger as the screen is higher: the zoom that gives them in `font`.
double classroom(const QFont& font, int screenHeight);
constexpr double ClassroomDigits = 24;    // pixels, on a screen...
constexpr int ClassroomScreenHeight = 768; // ...this high

} // namespace labzoom
