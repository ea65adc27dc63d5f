// Where a dragged or resized frame settles: another component's edge or centre within reach,
// else the grid; the guides name the lines met.
#include <Snapping.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

using Guide = Snapping::Guide;

// One other component, 100..200 across (centre 150) and 100..130 down (centre 115).
const std::vector<BRect> kOther = {BRect(100, 100, 200, 130)};

struct MoveCase {
    const char* what;
    float grid;
    BRect frame;
    BPoint offset;
    std::vector<Guide> guides;
};

class SnapMoveTest : public testing::TestWithParam<MoveCase> {};

TEST_P(SnapMoveTest, SettlesOnTheNearestLineWithinReachElseOnTheGrid) {
    const MoveCase& c = GetParam();
    const Snapping::Result result = Snapping(c.grid, kOther).move(c.frame);
    EXPECT_EQ(result.offset, c.offset) << c.what;
    EXPECT_EQ(result.guides, c.guides) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, SnapMoveTest,
    testing::Values(
        // Far from the other: the left-top corner goes to the nearest grid point.
        MoveCase{"grid", 5, BRect(12, 18, 42, 28), BPoint(-2, 2), {}},
        MoveCase{"no grid", 0, BRect(12, 18, 42, 28), BPoint(0, 0), {}},
        // Its left edge 3 right of the other's right edge; its top 2 below the other's centre.
        MoveCase{
            "edges", 5, BRect(203, 117, 233, 127), BPoint(-3, -2), {{true, 200}, {false, 115}}},
        // Its centre (151) 1 from the other's; its bottom (98) 2 above the other's top.
        MoveCase{"centres", 5, BRect(136, 88, 166, 98), BPoint(-1, 2), {{true, 150}, {false, 100}}},
        // Just out of reach (6 away) across: the grid there; the top meets the other's top.
        MoveCase{"out of reach", 5, BRect(206, 99, 236, 109), BPoint(-1, 1), {{false, 100}}},
        // The same width as the other, 1 to its right: both edges and the centre meet.
        MoveCase{"every line", 5, BRect(101, 40, 201, 50), BPoint(-1, 0),
            {{true, 100}, {true, 150}, {true, 200}}}));

TEST(SnapResizeTest, TheRightAndBottomEdgesSettle) {
    const Snapping snapping(5, kOther);
    // Right 3 short of the other's left edge; bottom on no line within reach: to the grid.
    Snapping::Result result = snapping.resize(BRect(10, 10, 97, 62));
    EXPECT_EQ(result.offset, BPoint(3, -2));
    EXPECT_EQ(result.guides, (std::vector<Guide>{{true, 100}}));
    // Only the moving edges count: the left edge on the other's centre does not snap.
    result = snapping.resize(BRect(150, 10, 172, 21));
    EXPECT_EQ(result.offset, BPoint(-2, -1));
    EXPECT_TRUE(result.guides.empty());
}

}  // namespace
