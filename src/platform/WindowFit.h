#pragma once
// How large a top-level window may be and where it stands so that its outer
// frame (client area plus the title bar and borders the window manager adds)
// lies inside the screen's available area. Plain arithmetic in pixels.

class WindowFit {
public:
    struct Rect {
        int x, y, width, height;
    };
    struct Margins {
        int left, top, right, bottom;
    };

    // The client rectangle, in screen pixels, for a window that wants a client
    // area of wantWidth x wantHeight. Centred windows are centred in the
    // available area; the others keep their outer top-left corner (outerX,
    // outerY) where it allows, moved inside otherwise. The client area shrinks
    // only when the available area cannot hold it with its margins.
    static Rect clientInside(const Rect& available, const Margins& margins, int wantWidth, int wantHeight,
                             bool centred, int outerX, int outerY);
};
