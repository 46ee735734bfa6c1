#pragma once
// The screen size in twips (15 to a pixel). Tests may stand in a screen of
// their own size.

namespace Screen {

double Width();
double Height();

// Replaces the real screen's size, in pixels; (0, 0) goes back to the real one.
void setSizeForTesting(int pixelWidth, int pixelHeight);

} // namespace Screen
