/*
 * Tests a region kept as a list of whole-pixel rectangles with inclusive edges. Area and Disjoint
 * walk that list, so the set operations are judged by pixel count and absence of overlap, not by
 * how the region happens to be split. Further cases cover the rounding of fractional rectangles,
 * an inverted rectangle, and a region passed to its own operations.
 */
#include "platform/interface/Region.h"

#include <gtest/gtest.h>

namespace {

int64_t Area(const BRegion& region)
{
    int64_t area = 0;
    for (int32 i = 0; i < region.CountRects(); i++) {
        const clipping_rect& r = region.ClippingRectAt(i);
        // Both edges belong to the rectangle, hence the + 1: 0 to 9 is 10 pixels. The cast comes
        // before the product so that large areas do not overflow int32.
        area += (int64_t)(r.right - r.left + 1) * (r.bottom - r.top + 1);
    }
    return area;
}

// The rectangles must never overlap: drawing would otherwise touch pixels twice.
bool Disjoint(const BRegion& region)
{
    for (int32 i = 0; i < region.CountRects(); i++)
        for (int32 j = i + 1; j < region.CountRects(); j++)
            if (region.RectAt(i).Intersects(region.RectAt(j)))
                return false;
    return true;
}

TEST(Region, IncludeExcludeAndIntersectKeepDisjointPixelExactRectangles)
{
    BRegion region(BRect(0, 0, 9, 9));
    EXPECT_EQ(Area(region), 100);
    region.Include(BRect(5, 5, 14, 14));
    // The two squares share columns and rows 5 to 9, 25 pixels that must count once.
    EXPECT_EQ(Area(region), 100 + 100 - 25);
    EXPECT_TRUE(Disjoint(region));
    region.Exclude(BRect(3, 3, 6, 6));
    // The hole spans 3 to 6 both ways, 16 pixels, all of them covered before.
    EXPECT_EQ(Area(region), 175 - 16);
    EXPECT_TRUE(Disjoint(region));
    EXPECT_FALSE(region.Contains(BPoint(4, 4)));
    EXPECT_TRUE(region.Contains(BPoint(14, 14)));
    EXPECT_FALSE(region.Contains(BPoint(15, 14)));

    BRegion other(BRect(8, 0, 20, 20));
    region.IntersectWith(&other);
    EXPECT_TRUE(Disjoint(region));
    EXPECT_EQ(region.Frame(), BRect(8, 0, 14, 14));
    // Columns 8 and 9 hold rows 0 to 14 (both squares), columns 10 to 14 rows 5 to 14.
    EXPECT_EQ(Area(region), 2 * 15 + 5 * 10);
}

TEST(Region, FractionalEdgesCoverEveryPixelTheyTouch)
{
    // Left and top round down, right and bottom round up: 0.5 to 9.5 becomes 0 to 10. Huge edges
    // are held at 100000000 either way, which fits an int32.
    struct Case {
        BRect rect;
        clipping_rect pixels;
    } cases[] = {
        { BRect(0, 0, 9, 9), { 0, 0, 9, 9 } },
        { BRect(0.5f, 0.5f, 9.5f, 9.5f), { 0, 0, 10, 10 } },
        { BRect(2.0004f, 1, 3.9996f, 1), { 2, 1, 4, 1 } },
        { BRect(-1e20f, 0, 1e20f, 0), { -100000000, 0, 100000000, 0 } },
    };
    for (const Case& c : cases) {
        clipping_rect got = BRegion::PixelsOf(c.rect);
        EXPECT_EQ(got.left, c.pixels.left);
        EXPECT_EQ(got.top, c.pixels.top);
        EXPECT_EQ(got.right, c.pixels.right);
        EXPECT_EQ(got.bottom, c.pixels.bottom);
    }
    BRegion invalid(BRect(5, 5, 4, 4));
    EXPECT_TRUE(invalid.IsEmpty());
    EXPECT_FALSE(invalid.Frame().IsValid());
}

TEST(Region, OperationsWithItselfAreSafe)
{
    BRegion region(BRect(0, 0, 3, 3));
    // The argument is the very region being changed, so its rectangles must not be overwritten
    // while they are still being read.
    region.Include(&region);
    EXPECT_EQ(Area(region), 16);
    region.IntersectWith(&region);
    EXPECT_EQ(Area(region), 16);
    region.Exclude(&region);
    EXPECT_TRUE(region.IsEmpty());
}

} // namespace
