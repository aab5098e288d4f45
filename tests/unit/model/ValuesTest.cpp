/*
 * Checks the model's small value types and the function that keeps a point inside part of a frame.
 * Results are compared exactly, without a tolerance, so new cases need inputs whose results come
 * out exact.
 */
#include "model/DimValue.h"
#include "model/DimVector.h"
#include "model/FramePlacement.h"
#include "model/ThreeVector.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(ThreeVector, OperatorsWorkComponentwise)
{
    ThreeVector a(1, 2, 3);
    ThreeVector b(10, 20, 30);
    EXPECT_EQ(a + b, ThreeVector(11, 22, 33));
    EXPECT_EQ(b - a, ThreeVector(9, 18, 27));
    EXPECT_EQ(-a, ThreeVector(-1, -2, -3));
    EXPECT_EQ(a * 2, ThreeVector(2, 4, 6));
    EXPECT_EQ(2 * a, ThreeVector(2, 4, 6));
    // Goes from (1, 2, 3) to (11, 22, 33), then (10, 21, 32), and is halved last. A copy is used
    // because these operators change their left side.
    ThreeVector c = a;
    c += b;
    c -= ThreeVector(1, 1, 1);
    c *= 0.5;
    EXPECT_EQ(c, ThreeVector(5, 10.5, 16));
}

TEST(ThreeVector, NaNMakesVectorsUnequal)
{
    // NaN equals nothing, itself included, so one such component makes a vector differ from
    // itself.
    ThreeVector a(1, NAN, 3);
    EXPECT_FALSE(a == a);
    EXPECT_TRUE(a != a);
    EXPECT_NE(ThreeVector(1, 2, 3), ThreeVector(1, 2, 4));
}

TEST(DimValue, KeepsOnlyRealPositiveUvals)
{
    for (double bad : { 0.0, -2.0, (double)INFINITY, (double)NAN }) {
        EXPECT_EQ(DimValue(3.0, bad).uval, 1.0) << bad;
        EXPECT_EQ(DimVector(1, 2, 3, bad).uval, 1.0) << bad;
    }
    // A bad uval makes the constructors fall back to 1, but the setter keeps the earlier value,
    // here 7.5.
    DimValue v(3.0, 7.5);
    v.SetUval(NAN);
    EXPECT_EQ(v.uval, 7.5);
    DimVector w(ThreeVector(1, 2, 3), 4.0);
    w.SetUval(-1);
    EXPECT_EQ(w.uval, 4.0);
    w.SetUval(1e300);
    EXPECT_EQ(w.uval, 1e300);
}

TEST(DimValue, EqualityComparesValueAndUval)
{
    EXPECT_EQ(DimValue(2, 3), DimValue(2, 3));
    EXPECT_NE(DimValue(2, 3), DimValue(2, 4));
    EXPECT_NE(DimValue(2, 3), DimValue(1, 3));
    EXPECT_EQ(DimVector(1, 2, 3, 5), DimVector(ThreeVector(1, 2, 3), 5));
    EXPECT_NE(DimVector(1, 2, 3, 5), DimVector(1, 2, 3, 6));
    EXPECT_NE(DimVector(1, 2, 3, 5), DimVector(1, 2, 4, 5));
}

TEST(ConfinePointToFrame, KeepsPointsInTheTopLeftPart)
{
    struct Case {
        BPoint in, out;
    } cases[] = {
        { { 2000, -50 }, { 900, 0 } },
        { { -10, 900 }, { 0, 720 } },
        { { 400, 300 }, { 400, 300 } },
    };
    // The limits are 0.9 of the frame's size, 900 across and 720 down, so (2000, -50) moves to
    // (900, 0).
    for (const Case& c : cases) {
        BPoint p = c.in;
        confine_point_to_frame(p, BRect(0, 0, 1000, 800), 0.9f);
        EXPECT_EQ(p, c.out) << c.in.x << "," << c.in.y;
    }
    BPoint shifted(0, 0);
    // The frame doesn't begin at zero here: the point must move to its top left corner.
    confine_point_to_frame(shifted, BRect(100, 50, 1100, 850), 0.5f);
    EXPECT_EQ(shifted, BPoint(100, 50));
}
