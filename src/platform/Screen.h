#pragma once
// The screen size in twips (15 to a pixel). Tests may stand in a screen of
// their own size.

#include "platform/WindowFit.h"

namespace Screen {

double Width();
double Height();

// The part of the screen windows may use (without panels and docks), in
// pixels; a screen stood in by a test is all available.
WindowFit::Rect availableArea();

// Replaces the real screen's size, in pixels; (0, 0) goes back to the real one.
void setSizeForTesting(int pixelWidth, int pixelHeight);

} // namespace Screen
