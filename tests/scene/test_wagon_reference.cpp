// The view from inside a car: regions, sky shading, the drifting cloud, the post and the state left behind.
#include "scene/TGV.h"

#include "Support.h"
#include "platform/DrawingSurface.h"
#include "platform/Numbers.h"

#include <gtest/gtest.h>

namespace {

const Color StartBack(255, 255, 200);
// Both the floor colour and the background colour that the picture and the strip keep after the
// draw.
const Color Pale(255, 255, 150);
const Color Wall(255, 255, 0);
const Color Black(0, 0, 0);
const Color Frame(255, 0, 255);
const Color Grass(0, 255, 0);
const Color White(255, 255, 255);
const Color CloudBase(220, 220, 220);

// Each test gets fresh surfaces and a train whose angle and radius were never set, so the drawing
// must work without them.
class InteriorTest : public ::testing::Test {
protected:
    // xPos places the post and, divided by 5, shifts the cloud; vrel only decides whether the post
    // may appear.
    void draw(num::Int16 xPos, num::Flag vrel) { train.WagonReference(pic, strip, xPos, vrel); }

    StartUpSurface pic{777, 380};
    StartUpSurface strip{777, 33};
    TGV train;
};

struct RegionPoint {
    const char* what;
    double x, y;
    // The shades run linearly with y. Ceiling green and blue are 540 - y, so y = 330 gives 210;
    // sky red and green are 389 - y, so y = 200 gives 189. The top sky row at 265 is 125, one more
    // than that formula gives.
    Color expected;
};

// Floor 0..95, wall 95..285, ceiling 285..380; window frame 15..762 x 105..275;
// ground 25..752 x 115..135; sky 25..752 x 135..265.
const RegionPoint RegionPoints[] = {
    {"floor left", 5, 50, Pale},
    {"floor middle", 400, 1, Pale},
    {"floor under the line", 400, 94, Pale},
    {"lower dividing line", 400, 95, Black},
    {"lower dividing line at the edge", 2, 95, Black},
    {"wall left of the frame", 7, 200, Wall},
    {"wall right of the frame", 770, 200, Wall},
    {"wall under the frame", 400, 100, Wall},
    {"wall above the frame", 400, 280, Wall},
    {"upper dividing line", 400, 285, Black},
    {"ceiling first shade", 400, 286, Color(0, 254, 254)},
    {"ceiling middle", 400, 330, Color(0, 210, 210)},
    {"ceiling top edge", 400, 380, Color(0, 160, 160)},
    {"ceiling under the top", 600, 379, Color(0, 161, 161)},
    {"frame left", 20, 200, Frame},
    {"frame left edge", 15, 200, Frame},
    {"wall at the frame's left edge", 14, 200, Wall},
    {"frame lower edge", 400, 105, Frame},
    {"wall just under the frame", 400, 104, Wall},
    {"frame upper edge", 400, 275, Frame},
    {"wall just above the frame", 400, 276, Wall},
    {"frame at the opening's left edge", 24, 200, Frame},
    {"frame right", 757, 200, Frame},
    {"frame bottom", 400, 110, Frame},
    {"frame top", 400, 270, Frame},
    {"ground", 100, 125, Grass},
    {"ground top edge", 700, 135, Grass},
    {"ground bottom edge", 700, 115, Grass},
    {"sky bottom row", 100, 136, Color(253, 253, 255)},
    {"sky middle", 100, 200, Color(189, 189, 255)},
    {"sky top row", 700, 265, Color(125, 125, 255)},
    {"sky right edge", 751, 200, Color(189, 189, 255)},
    {"sky left edge", 26, 200, Color(189, 189, 255)},
};

// The block's colour matches none of the expected ones, so a region left unpainted fails at its
// point.
TEST_F(InteriorTest, RegionsAndShading)
{
    // Whatever was on the picture before is replaced.
    pic.FillBox(0, 0, 777, 380, Color(10, 20, 30));
    draw(0, num::FlagFalse); // cloud at x = 400, clear of the points above
    for (const RegionPoint& p : RegionPoints)
        EXPECT_EQ(pic.colorAt(p.x, p.y), p.expected) << p.what << " at (" << p.x << ", " << p.y << ")";
}

TEST_F(InteriorTest, CloudSitsOnItsBaseAtHeight230)
{
    draw(0, num::FlagFalse);
    EXPECT_EQ(pic.colorAt(400, 230), CloudBase);      // base ellipse, drawn last
    EXPECT_EQ(pic.colorAt(430, 230), CloudBase);
    EXPECT_EQ(pic.colorAt(400, 245), White);          // middle puff
    EXPECT_EQ(pic.colorAt(380, 240), White);          // side puff
    EXPECT_EQ(pic.colorAt(364, 235), White);          // small end puff
    EXPECT_EQ(pic.colorAt(400, 255), Color(134, 134, 255)); // sky above the cloud
    // Both sky values follow 389 - y (255 gives 134, 224 gives 165), which bounds the cloud's
    // height at its centre column.
    EXPECT_EQ(pic.colorAt(400, 224), Color(165, 165, 255)); // sky under the base
}

// The leftmost column of the cloud on the row through its small end puffs.
int cloudLeftEdge(const DrawingSurface& pic)
{
    // A sky row has one colour, so the pixel just inside the opening serves as reference while the
    // cloud stays clear of x = 26. A post left of the cloud would be taken for its edge, so
    // callers need an xPos that draws none.
    const double y = 235;
    const Color sky = pic.colorAt(26, y);
    for (int x = 26; x < 752; ++x) {
        if (pic.colorAt(x, y) != sky)
            return x;
    }
    // The row shows nothing but sky.
    return -1;
}

struct CloudCase {
    const char* name;
    num::Int16 xPos;
    // Truncation matters for negatives: -4 gives 0 and stays at 400, -6 gives -1 and 399, where
    // rounding down would give 399 and 398.
    int centre; // xPos \ 5 + 400, truncating toward zero
};

// Every xPos here lies outside 26..751, so no post disturbs the edge search even with vrel true.
const CloudCase CloudCases[] = {
    {"minus_1", -1, 400}, {"minus_4", -4, 400}, {"minus_5", -5, 399}, {"minus_6", -6, 399},
    {"plus_4", 4, 400},   {"plus_5", 5, 401},   {"first_frame_826", 826, 565}, {"minus_500", -500, 300},
};

class CloudTest : public InteriorTest, public ::testing::WithParamInterface<CloudCase> {};

TEST_P(CloudTest, MovesAFifthOfThePost)
{
    draw(0, num::FlagFalse);
    const int reference = cloudLeftEdge(pic); // cloud centred at 400
    // Stops the test here, since the shifts below mean nothing without a valid reference edge.
    ASSERT_NEAR(reference, 400 - 41, 1);

    for (num::Flag vrel : {num::FlagFalse, num::FlagTrue}) {
        draw(GetParam().xPos, vrel);
        // Comparing shifts instead of absolute edges keeps the check exact despite the tolerance
        // above: xPos = 826 must move the edge by 165.
        EXPECT_EQ(cloudLeftEdge(pic) - reference, GetParam().centre - 400) << "vrel " << vrel;
    }
}

INSTANTIATE_TEST_SUITE_P(Positions, CloudTest, ::testing::ValuesIn(CloudCases),
                         [](const ::testing::TestParamInfo<CloudCase>& info) { return std::string(info.param.name); });

struct PostCase {
    const char* name;
    // Left edge of the post, which appears for 25 < xPos < 752; the cases sit on both sides of
    // each limit.
    num::Int16 xPos;
    num::Flag vrel;
    bool drawn;
};

const PostCase PostCases[] = {
    {"at_751_over_the_frame", 751, num::FlagTrue, true},
    {"at_752_none", 752, num::FlagTrue, false},
    {"at_25_none", 25, num::FlagTrue, false},
    {"at_26", 26, num::FlagTrue, true},
    {"at_300", 300, num::FlagTrue, true},
    {"first_frame_826_none", 826, num::FlagTrue, false},
    {"vrel_false_300_none", 300, num::FlagFalse, false},
    {"vrel_false_751_none", 751, num::FlagFalse, false},
};

class PostTest : public InteriorTest, public ::testing::WithParamInterface<PostCase> {};

TEST_P(PostTest, DrawnOnlyInsideTheOpening)
{
    const PostCase& c = GetParam();
    draw(c.xPos, c.vrel);
    // Rows of the ground, the lower sky and the upper sky, clear of the cloud.
    for (double y : {117.0, 125.0, 150.0, 200.0, 263.0}) {
        // Left edge, inside and right edge of the post. The black dividing lines at 95 and 285 are
        // outside these rows, so black here can only be the post.
        for (double dx : {0.0, 2.0, 5.0}) {
            const Color got = pic.colorAt(c.xPos + dx, y);
            if (c.drawn)
                EXPECT_EQ(got, Black) << "x = " << c.xPos + dx << ", y = " << y;
            else
                EXPECT_NE(got, Black) << "x = " << c.xPos + dx << ", y = " << y;
        }
    }
    if (c.drawn) {
        // Five units wide and the height of the opening, 115 to 265.
        EXPECT_NE(pic.colorAt(c.xPos - 2, 200), Black);
        EXPECT_NE(pic.colorAt(c.xPos + 7, 200), Black);
        // The frame below and above the opening stays uncovered.
        EXPECT_EQ(pic.colorAt(c.xPos + 2, 110), Frame);
        EXPECT_EQ(pic.colorAt(c.xPos + 2, 270), Frame);
    }
}

INSTANTIATE_TEST_SUITE_P(Positions, PostTest, ::testing::ValuesIn(PostCases),
                         [](const ::testing::TestParamInfo<PostCase>& info) { return std::string(info.param.name); });

// Only the left edge is tested against the opening, and the post is not clipped: from 751 it runs
// to 756, over the frame.
TEST_F(InteriorTest, PostAt751ReachesOntoTheFrame)
{
    draw(751, num::FlagTrue);
    EXPECT_EQ(pic.colorAt(751, 200), Black);
    EXPECT_EQ(pic.colorAt(755, 200), Black); // right of the opening's edge at 752
    EXPECT_EQ(pic.colorAt(759, 200), Frame);
}

TEST_F(InteriorTest, StripAndPictureTurnPaleYellowForGood)
{
    draw(400, num::FlagTrue);
    EXPECT_EQ(strip.BackColor(), Pale);
    EXPECT_EQ(strip.colorAt(400, 16), Pale);
    EXPECT_EQ(pic.BackColor(), Pale);
    // Clearing repaints with the stored background colour, proving that the draw changed the
    // setting and not just the pixels.
    pic.Clear();
    EXPECT_EQ(pic.colorAt(400, 200), Pale);
}

TEST_F(InteriorTest, LeavesSolidLightGreyFillAndThePenWidth)
{
    // Start values differ from the expected fill, so the change is visible. The cloud base's fill
    // remains even though this call also draws the post; later filled shapes must set their own.
    pic.SetDrawWidth(2);
    pic.SetFillStyle(1);
    pic.SetFillColor(Color(1, 2, 3));
    draw(400, num::FlagTrue);
    EXPECT_EQ(pic.FillStyle(), 0);
    EXPECT_EQ(pic.FillColor(), CloudBase);
    EXPECT_EQ(pic.DrawWidth(), 2);
}

TEST_F(InteriorTest, DoesNotDependOnTheTrainShape)
{
    // Same xPos and vrel in both draws, so the train's shape is the sole difference between the
    // two images.
    draw(300, num::FlagTrue);
    const QImage plain = pic.image();
    train.angle(1.3f);
    train.radius(19.425f);
    draw(300, num::FlagTrue);
    EXPECT_EQ(pic.image(), plain);
}

} // namespace
