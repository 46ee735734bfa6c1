// Where the diagram window opens on the screens a class meets: inside the
// screen's available area always, beside the stage when there is room.
#include "diagram/DiagramPlacement.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(DiagramPlacement, StaysOnTheScreenAndBesideTheStageWhenThereIsRoom)
{
    const QSize wanted(708, 820), minimum(420, 360);
    struct Case {
        const char* what;
        QRect available, stage;
        bool beside;
    } cases[] = {
        {"1024x768, stage at the left", {0, 0, 1024, 740}, {0, 0, 800, 620}, false},
        {"1366x768, stage at the left", {0, 0, 1366, 740}, {0, 0, 800, 620}, true},
        {"1366x768, stage at the right", {0, 0, 1366, 740}, {560, 0, 800, 620}, true},
        {"1920x1080", {0, 0, 1920, 1050}, {100, 80, 800, 620}, true},
        {"1920x1080 at scale 2", {0, 0, 960, 525}, {0, 0, 800, 520}, false},
        {"1920x1080 at scale 2, small stage", {0, 0, 960, 525}, {0, 0, 500, 400}, true},
        {"second screen, panel on top", {1920, 30, 1280, 994}, {1950, 40, 800, 620}, true},
        {"second screen, wide stage", {1920, 30, 1280, 994}, {1950, 40, 1000, 620}, false},
        {"full screen stage", {0, 0, 1920, 1080}, {0, 0, 1920, 1080}, false},
    };
    for (const Case& c : cases) {
        const QRect placed = diagramPlacement(c.available, c.stage, wanted, minimum);
        EXPECT_TRUE(c.available.contains(placed)) << c.what;
        EXPECT_EQ(!placed.intersects(c.stage), c.beside) << c.what;
        EXPECT_GE(placed.width(), std::min(minimum.width(), c.available.width())) << c.what;
        EXPECT_GE(placed.height(), std::min(minimum.height(), c.available.height())) << c.what;
        EXPECT_LE(placed.height(), wanted.height()) << c.what;
    }
}

// The whole choice on the screens a class meets, the stage at its design size
// (800x620) at the top left: beside it where there is room, else a panel
// docked on the side chosen, never larger than the screen; in full screen the
// screen shared by the stage and the diagram.
TEST(DiagramLayout, BesideDockedOrSideBySideOnEachScreen)
{
    using Kind = DiagramLayout::Kind;
    const QSize wanted(708, 820), minimum(420, 360);
    const QRect stage(0, 0, 800, 620);
    struct Case {
        const char* what;
        QRect available; // logical pixels, panels taken off
        QRect screen;    // the whole screen, for full screen
        Kind kind;
    } cases[] = {
        {"1024x768", {0, 0, 1024, 740}, {0, 0, 1024, 768}, Kind::Docked},
        {"1366x768", {0, 0, 1366, 740}, {0, 0, 1366, 768}, Kind::Window},
        {"1920x1080", {0, 0, 1920, 1050}, {0, 0, 1920, 1080}, Kind::Window},
        {"1920x1080 at scale 2", {0, 0, 960, 525}, {0, 0, 960, 540}, Kind::Docked},
    };
    for (const Case& c : cases) {
        for (DockSide side : {DockSide::Left, DockSide::Right, DockSide::Below}) {
            const DiagramLayout layout = diagramLayout(c.available, stage, wanted, minimum, false, side);
            ASSERT_EQ(layout.kind, c.kind) << c.what;
            if (layout.kind == Kind::Window) {
                EXPECT_TRUE(c.available.contains(layout.window)) << c.what;
                EXPECT_FALSE(layout.window.intersects(stage)) << c.what;
                continue;
            }
            EXPECT_EQ(layout.side, side) << c.what;
            EXPECT_LE(layout.panel.width(), c.available.width()) << c.what;
            EXPECT_LE(layout.panel.height(), c.available.height()) << c.what;
            // Across the main window it leaves the stage at least half the screen.
            if (side == DockSide::Below)
                EXPECT_LE(layout.panel.height(), c.available.height() / 2) << c.what;
            else
                EXPECT_LE(layout.panel.width(), c.available.width() / 2) << c.what;
            EXPECT_GE(std::min(layout.panel.width(), layout.panel.height()),
                      std::min({minimum.width(), minimum.height(), c.available.height() / 2}))
                << c.what;
        }
        const DiagramLayout full = diagramLayout(c.screen, c.screen, wanted, minimum, true, DockSide::Below);
        ASSERT_EQ(full.kind, Kind::SideBySide) << c.what;
        EXPECT_FALSE(full.stage.intersects(full.diagram)) << c.what;
        EXPECT_EQ(full.stage.united(full.diagram), c.screen) << c.what << ": the whole screen, shared";
        EXPECT_GT(full.stage.width(), full.diagram.width()) << c.what << ": the stage keeps the larger part";
        EXPECT_GE(full.diagram.width(), std::min(minimum.width(), c.screen.width() * 9 / 20))
            << c.what << ": the diagram's least width, if 45 % of the screen allows it";
    }
}
