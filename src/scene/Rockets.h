#pragma once
// A rocket seen from the side, drawn with horizontal lines only, and the
// explanatory texts of the three light-signal cases.

#include "platform/Numbers.h"

#include <QCoreApplication>

class DrawingSurface;
class Label;

class Rockets {
    Q_DECLARE_TR_FUNCTIONS(Rockets)

public:
    // Draws a rocket centred at (xG, yG); left True points its nose towards
    // increasing x. Its size follows the surface's width. Leaves DrawWidth 1
    // and does not touch the fill state.
    void Rocket(DrawingSurface& MyPicture, num::Single xG, num::Single yG, bool left) const;

    // Writes the text of case Index (0, 1 or 2) into lbLabel, then shows the
    // label; any other Index leaves the caption as it was.
    void Comments(Label& lbLabel, num::Int16 Index) const;
};
