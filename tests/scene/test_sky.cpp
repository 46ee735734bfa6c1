// Sky and ground: the colour of every row of the main picture and the label strip.
#include "scene/Sky.h"

#include "Support.h"
#include "platform/DrawingSurface.h"

#include <gtest/gtest.h>

namespace {

const Color StartBack(255, 255, 200);
const Color Ground(100, 255, 100);

// The first column whose colour differs from c along the row at height y, or -1.
int firstColumnNot(const DrawingSurface& s, double y, Color c)
{
    for (int x = 0; x < s.pixelWidth(); ++x) {
        if (s.colorAt(x, y) != c)
            return x;
    }
    return -1;
}

class SkyTest : public ::testing::Test {
protected:
    StartUpSurface picture{777, 380};
    StartUpSurface strip{777, 33};
    Sky sky;
};

struct SkyRow {
    const char* name;
    double y;
    Color expected;
};

// Each row is checked across the whole width.
const SkyRow SkyRows[] = {
    {"bottom edge", 1, Ground},
    {"ground middle", 70, Ground},
    {"horizon", 145, Ground},
    {"just above the horizon", 146, Color(255, 255, 255)},
    {"second sky row", 147, Color(254, 254, 255)},
    {"third sky row", 148, Color(254, 254, 255)},
    {"fourth sky row", 149, Color(253, 253, 255)},
    {"mid sky", 200, Color(228, 228, 255)},
    {"below the top", 378, Color(139, 139, 255)},
    {"top edge", 380, Color(138, 138, 255)},
};

class SkyRowTest : public SkyTest, public ::testing::WithParamInterface<SkyRow> {};

TEST_P(SkyRowTest, WholeRowHasItsColour)
{
    sky.MySky(picture, strip);
    const SkyRow& row = GetParam();
    EXPECT_EQ(picture.colorAt(0, row.y), row.expected);
    EXPECT_EQ(firstColumnNot(picture, row.y, row.expected), -1) << "row y = " << row.y;
}

INSTANTIATE_TEST_SUITE_P(MainPicture, SkyRowTest, ::testing::ValuesIn(SkyRows),
                         [](const ::testing::TestParamInfo<SkyRow>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == ' ')
                                     c = '_';
                             return name;
                         });

TEST_F(SkyTest, GroundCoversEverythingUpToTheHorizon)
{
    sky.MySky(picture, strip);
    for (int y = 1; y <= 145; ++y)
        ASSERT_EQ(firstColumnNot(picture, y, Ground), -1) << "row y = " << y;
}

TEST_F(SkyTest, ColourComponentsAreTheGround)
{
    EXPECT_EQ(Color(sky.Red(), sky.Green(), sky.Blue()), Ground);
}

TEST_F(SkyTest, LabelStripTakesTheGroundColour)
{
    strip.FillBox(0, 0, 777, 33, Color(0, 0, 0));
    sky.MySky(picture, strip);
    EXPECT_EQ(strip.BackColor(), Ground);
    for (double y : {1.0, 16.0, 33.0})
        EXPECT_EQ(firstColumnNot(strip, y, Ground), -1) << "strip row y = " << y;
}

TEST_F(SkyTest, RepaintsWhateverWasThereBefore)
{
    StartUpSurface fresh(777, 380);
    StartUpSurface freshStrip(777, 33);
    sky.MySky(fresh, freshStrip);

    // An earlier frame: another background and a black block over the picture.
    picture.SetBackColor(Color(255, 0, 0));
    picture.FillBox(100, 50, 600, 300, Color(0, 0, 0));
    sky.MySky(picture, strip);
    EXPECT_EQ(picture.image(), fresh.image());

    sky.MySky(picture, strip);
    EXPECT_EQ(picture.image(), fresh.image());
    // Painting does not change the picture's own background colour.
    EXPECT_EQ(picture.BackColor(), Color(255, 0, 0));
}

TEST(SkyTallSurface, BackgroundShowsAboveTheLastBand)
{
    StartUpSurface tall(777, 450);
    StartUpSurface strip(777, 33);
    tall.FillBox(0, 0, 777, 450, Color(0, 0, 0)); // an earlier frame, wiped out
    Sky().MySky(tall, strip);

    // The last band, number 255, is the top one; nothing is painted above y = 401.
    EXPECT_EQ(tall.colorAt(300, 400), Color(128, 128, 255));
    EXPECT_EQ(tall.colorAt(300, 401), Color(128, 128, 255));
    EXPECT_EQ(tall.colorAt(300, 403), StartBack);
    EXPECT_EQ(tall.colorAt(300, 449), StartBack);
}

TEST(SkyOtherScale, BandsSpanThePixelWidthInUnits)
{
    // Two units per pixel across: the bands end at x = 777 units, halfway across.
    DrawingSurface wide(777, 380);
    wide.SetScale(0, 380, 1554, 0);
    wide.SetBackColor(StartBack);
    StartUpSurface strip(777, 33);
    Sky().MySky(wide, strip);

    EXPECT_EQ(wide.colorAt(700, 146), Color(255, 255, 255));
    EXPECT_EQ(wide.colorAt(700, 100), Ground);
    EXPECT_EQ(wide.colorAt(900, 146), StartBack);
    EXPECT_EQ(wide.colorAt(900, 100), StartBack);
}

} // namespace
