#include "platform/interface/DirtyTiles.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Tiles are 32 pixels square from the bounds' corner; neighbours along a row come back as
// one rectangle, the last row and column are cut to the bounds, and what lies outside the
// bounds or is not a number marks nothing.
TEST(DirtyTiles, HandsBackTheTouchedTilesAsRowRuns)
{
    DirtyTiles tiles(BRect(0, 0, 99, 69));
    EXPECT_TRUE(tiles.Rects().empty());
    tiles.Include(3, 3, 5, 5);
    tiles.Include(40, 10, 70, 12);
    tiles.Include(95, 65, 300, 300);
    tiles.Include(-50, -50, -10, -10);
    tiles.Include(std::nanf(""), 0, 10, 10);
    tiles.Include(10, 10, 5, 5);
    std::vector<BRect> rects = tiles.Rects();
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0], BRect(0, 0, 95, 31));
    EXPECT_EQ(rects[1], BRect(64, 64, 99, 69));
}

TEST(DirtyTiles, KeepsToBoundsThatDoNotStartAtZero)
{
    DirtyTiles tiles(BRect(-40, 10, 40, 50));
    tiles.Include(-40, 10, -40, 10);
    tiles.Include(39, 49, 39, 49);
    std::vector<BRect> rects = tiles.Rects();
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0], BRect(-40, 10, -9, 41));
    EXPECT_EQ(rects[1], BRect(24, 42, 40, 50));
}

} // namespace
