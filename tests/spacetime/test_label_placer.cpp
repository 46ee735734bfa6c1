// The label placement and line clipping the diagram draws with, and how the
// diagram writes numbers in each language.
#include "spacetime/LabelPlacer.h"
#include "spacetime/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace spacetime;

namespace {

// Compares LabelPlacer and the number functions with results worked out by hand. A placer keeps
// state: each box it hands out counts as taken in later calls, so the order of place() calls
// matters and each scene gets a placer of its own. Clipped ends are computed values, so they are
// compared by distance, under 1e-9, and not for exact equality.
bool nearly(const QPointF& a, const QPointF& b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y()) < 1e-9;
}

} // namespace

TEST(LabelPlacer, ClipsALineToARectangle)
{
    const QRectF r(0, 0, 100, 50);
    // expected is read only when inside is true. The ends are compared in order, so the line from
    // 150 to -50 must give x = 100 first and 0 second. The diagonal to (60, 60) leaves through the
    // bottom at y = 50, hence (50, 50).
    struct Case {
        const char* what;
        QLineF line;
        bool inside;
        QLineF expected;
    } cases[] = {
        {"wholly inside", {10, 10, 90, 40}, true, {10, 10, 90, 40}},
        {"across both sides", {-50, 25, 150, 25}, true, {0, 25, 100, 25}},
        {"vertical, through top and bottom", {30, -10, 30, 80}, true, {30, 0, 30, 50}},
        {"diagonal, through a corner region", {-10, -10, 60, 60}, true, {0, 0, 50, 50}},
        {"reversed direction keeps its order", {150, 25, -50, 25}, true, {100, 25, 0, 25}},
        {"passes above", {-10, -5, 200, -1}, false, {}},
        {"ends before reaching it", {-50, 25, -1, 25}, false, {}},
        {"parallel outside", {120, -10, 120, 80}, false, {}},
    };
    for (const Case& c : cases) {
        const auto got = LabelPlacer::clipped(c.line, r);
        // ASSERT, because got is dereferenced below and must hold a value whenever the case
        // expects one.
        ASSERT_EQ(got.has_value(), c.inside) << c.what;
        if (c.inside) {
            EXPECT_TRUE(nearly(got->p1(), c.expected.p1())) << c.what;
            EXPECT_TRUE(nearly(got->p2(), c.expected.p2())) << c.what;
        }
    }
}

TEST(LabelPlacer, KeepsLabelsOffEachOtherObstaclesAndClearLines)
{
    LabelPlacer placer(QRectF(0, 0, 400, 300));
    // Centred on the anchor (200, 150) used below, so no label can lie on the anchor itself.
    const QRectF dot(196, 146, 8, 8);
    // Only 10 above the anchor: a label 14 high centred on y = 150 spans 143 to 157 and just
    // clears it.
    const QLineF now(0, 140, 400, 140);
    placer.addObstacle(dot);
    placer.addClearLine(now);
    // Five labels by the same anchor: each finds its own room.
    std::vector<QRectF> boxes;
    for (int i = 0; i < 5; ++i) {
        const auto placed = placer.place(QSizeF(80, 14), {QPointF(200, 150)});
        EXPECT_TRUE(placed.free);
        boxes.push_back(placed.box);
    }
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_TRUE(QRectF(0, 0, 400, 300).contains(boxes[i]));
        EXPECT_FALSE(boxes[i].intersects(dot));
        EXPECT_FALSE(LabelPlacer::crosses(now, boxes[i]));
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(boxes[i].intersects(boxes[j])) << i << " and " << j;
    }
    // The first sits right by its anchor; once the ring nearest is full,
    // the later ones are drawn farther out, with a leader line.
    EXPECT_LT(boxes[0].left() - 200, 10);
    // A sixth label at the same anchor, after the five boxes above have taken the near places.
    const auto far = placer.place(QSizeF(80, 14), {QPointF(200, 150)});
    EXPECT_TRUE(far.free);
    EXPECT_TRUE(far.leader);
}

TEST(LabelPlacer, HonoursAForbiddenSideAndSaysWhenThereIsNoRoom)
{
    LabelPlacer placer(QRectF(0, 0, 200, 100));
    // Nothing above the line y = 50 (screen y grows downwards).
    const LabelPlacer::HalfPlane above{QLineF(0, 50, 200, 50), QPointF(100, 0)};
    // The point (100, 0) in the half plane marks its forbidden side. Centred on the anchor's y =
    // 52, a label 12 high would span 46 to 58 and cross the line, so it has to move down.
    const auto placed = placer.place(QSizeF(60, 12), {QPointF(100, 52)}, above);
    ASSERT_TRUE(placed.free);
    EXPECT_GT(placed.box.top(), 50);

    // A label larger than the room left is placed, inside, but not free.
    LabelPlacer tight(QRectF(0, 0, 100, 30));
    tight.addObstacle(QRectF(0, 0, 100, 30));
    // The obstacle fills the whole area, so no position is free; a caller still gets a usable box
    // and has to read free to know that it overlaps.
    const auto crowded = tight.place(QSizeF(50, 12), {QPointF(10, 10)});
    EXPECT_FALSE(crowded.free);
    EXPECT_TRUE(QRectF(0, 0, 100, 30).contains(crowded.box));
}

TEST(NumberText, FollowsTheLanguage)
{
    const QLocale fr(QLocale::French, QLocale::France), en(QLocale::English, QLocale::UnitedKingdom);
    // Read from the locale because the French separator depends on Qt's locale data.
    const QString frGroup = fr.groupSeparator();
    // decimals is an upper limit, not a fixed width: 1.8 with 3 stays "1.8", while 1.444 with 2 is
    // cut to "1.44".
    struct Case {
        double value;
        int decimals;
        QString french, english;
    } cases[] = {
        {1000, 3, QStringLiteral("1") + frGroup + QStringLiteral("000"), QStringLiteral("1,000")},
        {1.8, 3, QStringLiteral("1,8"), QStringLiteral("1.8")},
        {1.0000000001, 3, QStringLiteral("1"), QStringLiteral("1")}, // a grid line's sum of steps
        {111.11111111, 3, QStringLiteral("111,111"), QStringLiteral("111.111")},
        {-0.0002, 3, QStringLiteral("0"), QStringLiteral("0")},       // never "-0"
        {-2.4, 3, QStringLiteral("-2,4"), QStringLiteral("-2.4")},
        {1.444, 2, QStringLiteral("1,44"), QStringLiteral("1.44")},
        {0.30000000000000004, 1, QStringLiteral("0,3"), QStringLiteral("0.3")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(numberText(c.value, fr, c.decimals), c.french) << c.value;
        EXPECT_EQ(numberText(c.value, en, c.decimals), c.english) << c.value;
    }
}

TEST(NumberText, AnAxisWritesItsStepExactly)
{
    // Each pair is a step and the decimals needed to write it: 0.25 takes 2, 2e-7 takes 7, and a
    // step of zero takes none.
    const std::pair<double, int> cases[] = {{2, 0}, {1000, 0}, {0.5, 1}, {0.2, 1}, {0.25, 2}, {2e-7, 7}, {0, 0}};
    for (const auto& [step, decimals] : cases)
        EXPECT_EQ(decimalsForStep(step), decimals) << step;
}
