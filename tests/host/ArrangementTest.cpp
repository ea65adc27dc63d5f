// Aligning and distributing a group of frames: where each one's left-top corner goes.
#include <Arrangement.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

using Alignment = Arrangement::Alignment;
using Axis = Arrangement::Axis;

// Three frames of different sizes, none on another's line: 30 x 10, 50 x 20, 10 x 40.
const std::vector<BRect> kFrames = {
    BRect(10, 50, 40, 60), BRect(100, 20, 150, 40), BRect(60, 80, 70, 120)};

struct AlignCase {
    Alignment alignment;
    std::vector<BPoint> corners;
};

class AlignTest : public testing::TestWithParam<AlignCase> {};

TEST_P(AlignTest, MovesEveryFrameToTheGroupsOutermostLine) {
    EXPECT_EQ(Arrangement::aligned(kFrames, GetParam().alignment), GetParam().corners);
}

// The group spans 10..150 across and 20..120 down: its middles are 80 and 70.
INSTANTIATE_TEST_SUITE_P(EachAlignment, AlignTest,
    testing::Values(AlignCase{Alignment::kLeft, {{10, 50}, {10, 20}, {10, 80}}},
        AlignCase{Alignment::kRight, {{120, 50}, {100, 20}, {140, 80}}},
        AlignCase{Alignment::kTop, {{10, 20}, {100, 20}, {60, 20}}},
        AlignCase{Alignment::kBottom, {{10, 110}, {100, 100}, {60, 80}}},
        AlignCase{Alignment::kHorizontalCentres, {{65, 50}, {55, 20}, {75, 80}}},
        AlignCase{Alignment::kVerticalCentres, {{10, 65}, {100, 60}, {60, 50}}}));

TEST(DistributeTest, EqualGapsBetweenNeighboursTheOutermostStaying) {
    // Across, in left order 10 (31 wide), 60 (11 wide), 100 (51 wide): from 10 to 150, 93
    // units taken, the 48 free ones split into two gaps of 24.
    EXPECT_EQ(Arrangement::distributed(kFrames, Axis::kHorizontal),
        (std::vector<BPoint>{{10, 50}, {100, 20}, {65, 80}}));
    // Down, in top order 20 (21 high), 50 (11 high), 80 (41 high): from 20 to 120, 73 units
    // taken, 28 free, two gaps of 14.
    EXPECT_EQ(Arrangement::distributed(kFrames, Axis::kVertical),
        (std::vector<BPoint>{{10, 55}, {100, 20}, {60, 80}}));
}

TEST(DistributeTest, FewerThanThreeStayWhereTheyAre) {
    const std::vector<BRect> two(kFrames.begin(), kFrames.begin() + 2);
    EXPECT_EQ(Arrangement::distributed(two, Axis::kHorizontal),
        (std::vector<BPoint>{{10, 50}, {100, 20}}));
    EXPECT_TRUE(Arrangement::aligned({}, Alignment::kLeft).empty());
}

}  // namespace
