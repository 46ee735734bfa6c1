/*
 * Shrinks the wanted client size until it fits with its margins, places the outer frame, then
 * steps inward by the margins to the client corner.
 */
#include "platform/WindowFit.h"

#include <algorithm>

WindowFit::Rect WindowFit::clientInside(const Rect& available, const Margins& m, int wantWidth, int wantHeight,
                                        bool centred, int outerX, int outerY)
{
    const int extraW = m.left + m.right, extraH = m.top + m.bottom;
    // With 1000 available and margins of 5 + 5, a wish for 1200 becomes 990; the result never
    // falls below 1.
    const int width = std::max(1, std::min(wantWidth, available.width - extraW));
    const int height = std::max(1, std::min(wantHeight, available.height - extraH));
    const int outerW = width + extraW, outerH = height + extraH;
    int x, y;
    if (centred) {
        x = available.x + std::max(0, (available.width - outerW) / 2);
        y = available.y + std::max(0, (available.height - outerH) / 2);
    } else {
        // The inner max keeps clamp's upper bound from dropping below its lower one.
        x = std::clamp(outerX, available.x, std::max(available.x, available.x + available.width - outerW));
        y = std::clamp(outerY, available.y, std::max(available.y, available.y + available.height - outerH));
    }
    return {x + m.left, y + m.top, width, height};
}
