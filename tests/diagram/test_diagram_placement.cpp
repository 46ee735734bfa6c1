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
