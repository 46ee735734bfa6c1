// The fit arithmetic over the screens a class meets: the window's outer frame
// inside the available area, the whole stage inside the window's inner area.
#include "platform/StageFit.h"
#include "platform/WindowFit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Tests the placing arithmetic on plain numbers, with no window opened. The screen sweep runs it
// as a chain: the client rectangle from WindowFit, less the bars, becomes the area StageFit places
// the stage in. The other tests pin single results in tables or loops. The expected coordinates
// are worked out from this stage size, so a change here means working them out again, including
// the 777 and 553 written out in the shrinking-window test.
constexpr double StageW = 777, StageH = 553; // the frame, design pixels
constexpr int MenuBar = 25, StatusBar = 22;

struct Screen {
    int width, height, scale; // physical pixels and QT_SCALE_FACTOR
    // Too small for the stage at its design size, for each decoration below.
    bool startsFitted[4];
};

struct Decoration {
    const char* name;
    // Order is left, top, right, bottom. These lie outside the client area, while the status bar
    // takes its height from inside it.
    WindowFit::Margins margins;
    int statusBar;
};

} // namespace

TEST(StageFit, EveryScreenShowsTheWholeStageInsideTheWindow)
{
    // The four flags follow the order of the decorations table. At 800x600 the bars alone leave
    // 600 - 25 - 22 = 553, exactly the stage height, so that flag is false; a title bar and
    // borders leave 600 - 28 - 25 = 547, so the next is true.
    const Screen screens[] = {
        {640, 480, 1, {true, true, true, true}},       {800, 600, 1, {false, false, true, true}},
        {1024, 768, 1, {false, false, false, false}},  {1280, 800, 1, {false, false, false, false}},
        {1366, 768, 1, {false, false, false, false}},  {1920, 1080, 1, {false, false, false, false}},
        {3840, 2160, 1, {false, false, false, false}}, {1280, 800, 2, {true, true, true, true}},
        {1920, 1080, 2, {true, true, true, true}},     {3840, 2160, 2, {false, false, false, false}},
    };
    const Decoration decorations[] = {
        {"no window manager", {0, 0, 0, 0}, 0},
        {"no window manager, status bar", {0, 0, 0, 0}, StatusBar},
        {"title bar and borders", {1, 23, 1, 5}, 0},
        {"title bar, borders and status bar", {4, 30, 4, 4}, StatusBar},
    };
    for (const Screen& screen : screens) {
        // One index picks both the decoration and its flag, so reordering either list alone breaks
        // the expectations.
        for (int d = 0; d < 4; ++d) {
            const Decoration& deco = decorations[d];
            const bool startsFitted = screen.startsFitted[d];
            SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height) + " scale " +
                         std::to_string(screen.scale) + ", " + deco.name);
            // Everything in the logical pixels Qt works in.
            const WindowFit::Rect available{0, 0, screen.width / screen.scale, screen.height / screen.scale};
            const WindowFit::Margins& m = deco.margins;
            // The window asks for the whole screen as its outer size.
            const WindowFit::Rect client = WindowFit::clientInside(
                available, m, available.width - m.left - m.right, available.height - m.top - m.bottom, true, 0, 0);
            // The result is the client rectangle, so the margins are added back to recover the
            // outer frame.
            EXPECT_EQ(client.x - m.left, 0);
            EXPECT_EQ(client.y - m.top, 0);
            EXPECT_EQ(client.width + m.left + m.right, available.width) << "the outer frame spans the screen";
            EXPECT_EQ(client.height + m.top + m.bottom, available.height);

            const int areaW = client.width, areaH = client.height - MenuBar - deco.statusBar;
            // The design place from the window's outer size.
            const double left = (available.width - StageW) / 2, top = (available.height - StageH) / 3;
            // The design place comes from the full screen, before margins and bars are taken off,
            // so it can lie too low for the area passed to place().
            const StageFit fit(StageW, StageH, left, top);
            for (StageFit::Mode mode : {StageFit::Mode::Design, StageFit::Mode::Fitted}) {
                const StageFit::Placement at = fit.place(mode, 1.0, areaW, areaH);
                const int w = fit.zoomedWidth(at.zoom), h = fit.zoomedHeight(at.zoom);
                EXPECT_GE(at.x, 0);
                EXPECT_GE(at.y, 0);
                EXPECT_LE(at.x + w, areaW) << "zoom " << at.zoom;
                EXPECT_LE(at.y + h, areaH) << "zoom " << at.zoom;
                if (mode == StageFit::Mode::Fitted || startsFitted) {
                    // Keeping the aspect ratio lets only one side be tight in general, and
                    // whole-pixel sizes may leave that side a pixel short.
                    EXPECT_TRUE(w >= areaW - 1 || h >= areaH - 1) << "as large as the area allows: " << w << "x" << h
                                                                   << " in " << areaW << "x" << areaH;
                }
            }
            const StageFit::Placement start = fit.place(StageFit::Mode::Design, 1.0, areaW, areaH);
            EXPECT_EQ(start.zoom < 1.0, startsFitted) << "zoom " << start.zoom;
            // Where the design top no longer fits, the stage is moved up and these places don't
            // apply. On 800x600 with only a status bar, the top is 47 / 3 = 15.67 and 15.67 + 553
            // exceeds 553.
            if (!startsFitted && top + StageH <= areaH) {
                EXPECT_NEAR(start.x, (areaW - StageW) / 2, 0.5) << "centred across the window";
                // Side margins narrow the area, which shifts its centred place by half their sum;
                // the extra 0.5 allows for rounding to a pixel.
                EXPECT_NEAR(start.x, left, (m.left + m.right) / 2.0 + 0.5) << "the design place on the screen";
                EXPECT_NEAR(start.y, top, 0.5);
            }
        }
    }
}

TEST(StageFit, ZoomsOfTheUserAndTheirPlaces)
{
    // The left of 120 differs from the centred 123.5 on purpose of the first row: the expected x
    // is 124, so centring decides it, while the top of 70 is kept when there is room.
    const StageFit fit(StageW, StageH, 120, 70);
    struct Row {
        const char* name;
        StageFit::Mode mode;
        double zoom;
        int areaW, areaH;
        StageFit::Placement want;
    };
    // Halves round up: (800 - 777) / 2 = 11.5 gives 12. Fixed at zoom 1 expects the design top of
    // 70, not the vertical centre of 73.5. At zoom 2 the stage is 1554x1106, so (2000 - 1554) / 2
    // = 223 and (1200 - 1106) / 2 = 47.
    const Row rows[] = {
        {"design place with room: centred across, design top", StageFit::Mode::Design, 1, 1024, 700, {124, 70, 1.0}},
        {"design size fits, place cut: moved up", StageFit::Mode::Design, 1, 1024, 600, {124, 47, 1.0}},
        {"design size fits, narrower: centred", StageFit::Mode::Design, 1, 800, 700, {12, 70, 1.0}},
        {"twice the design size, centred", StageFit::Mode::Fixed, 2, 2000, 1200, {223, 47, 2.0}},
        {"larger than the area: from its top-left corner", StageFit::Mode::Fixed, 2, 1000, 700, {0, 0, 2.0}},
        {"original size is the design place", StageFit::Mode::Fixed, 1, 1024, 700, {124, 70, 1.0}},
        {"fitted, width-bound", StageFit::Mode::Fitted, 1, 1554, 1500, {0, 197, 2.0}},
        {"fitted, height-bound", StageFit::Mode::Fitted, 1, 2000, 1106, {223, 0, 2.0}},
        {"zoom beyond the largest step", StageFit::Mode::Fixed, 9, 4000, 3000, {446, 394, 4.0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const StageFit::Placement at = fit.place(row.mode, row.zoom, row.areaW, row.areaH);
        // The maximum admits the row whose stage is wider than its area: 0 + 1554 against 1000.
        EXPECT_LE(at.x + fit.zoomedWidth(at.zoom), std::max(row.areaW, fit.zoomedWidth(at.zoom)));
        EXPECT_EQ(at.x, row.want.x);
        EXPECT_EQ(at.y, row.want.y);
        EXPECT_DOUBLE_EQ(at.zoom, row.want.zoom);
    }
}

// Placed at start-up on a 1920x1080 screen, then the window made smaller: the
// stage stays centred and whole at every width, never flush against an edge
// with its border cut.
TEST(StageFit, ASmallerWindowKeepsTheStageCentredAndWhole)
{
    const StageFit fit(StageW, StageH, (1920 - StageW) / 2, (1080 - StageH) / 3);
    // The last width and height equal the stage size, the smallest area that still keeps zoom 1.
    for (int areaW : {1920, 1366, 1000, 900, 800, 778, 777}) {
        for (int areaH : {1000, 700, 600, 553}) {
            SCOPED_TRACE(std::to_string(areaW) + "x" + std::to_string(areaH));
            const StageFit::Placement at = fit.place(StageFit::Mode::Design, 1.0, areaW, areaH);
            EXPECT_DOUBLE_EQ(at.zoom, 1.0);
            // Adding 1 before the integer division rounds a half up: 778 gives x = 1, which still
            // ends exactly at the edge.
            EXPECT_EQ(at.x, (areaW - 777 + 1) / 2) << "centred across";
            EXPECT_LE(at.x + 777, areaW);
            EXPECT_GE(at.y, 0);
            EXPECT_LE(at.y + 553, areaH);
        }
    }
}

TEST(WindowFit, TheOuterFrameStaysInsideTheAvailableArea)
{
    const WindowFit::Rect belowPanel{0, 30, 1280, 770}; // a panel along the top
    const WindowFit::Margins deco{2, 24, 2, 2};
    struct Row {
        const char* name;
        int wantW, wantH;
        bool centred;
        int outerX, outerY;
        WindowFit::Rect want;
    };
    // Centring drops the half here: the outer width is 711 + 4 = 715, (1280 - 715) / 2 gives 282,
    // and the left margin makes 284. Moving up works on the outer frame too: the area ends at 800,
    // so 800 - 511 + 24 = 313. The height limit is 770 - 26 = 744.
    const Row rows[] = {
        {"fits, centred", 711, 485, true, 0, 0, {284, 183, 711, 485}},
        {"fits, stays where the window system put it", 711, 485, false, 100, 80, {102, 104, 711, 485}},
        {"reaches past the bottom: moved up", 711, 485, false, 100, 500, {102, 313, 711, 485}},
        {"left of the screen: moved in", 711, 485, false, -50, 80, {2, 104, 711, 485}},
        {"too tall: the client area shrinks", 711, 900, true, 0, 0, {284, 54, 711, 744}},
        {"the whole screen asked for", 1276, 744, true, 0, 0, {2, 54, 1276, 744}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const WindowFit::Rect r =
            WindowFit::clientInside(belowPanel, deco, row.wantW, row.wantH, row.centred, row.outerX, row.outerY);
        EXPECT_EQ(r.x, row.want.x);
        EXPECT_EQ(r.y, row.want.y);
        EXPECT_EQ(r.width, row.want.width);
        EXPECT_EQ(r.height, row.want.height);
        // These bounds hold for the outer frame whatever the table says, so a wrong expected value
        // can't hide a frame that leaves the area.
        EXPECT_GE(r.x - deco.left, belowPanel.x);
        EXPECT_GE(r.y - deco.top, belowPanel.y);
        EXPECT_LE(r.x + r.width + deco.right, belowPanel.x + belowPanel.width);
        EXPECT_LE(r.y + r.height + deco.bottom, belowPanel.y + belowPanel.height);
    }
}
