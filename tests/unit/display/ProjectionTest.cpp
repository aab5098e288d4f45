#include "display/Projection.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double AU = 149597870660.0;

TEST(Projection, MapsDropTheSuppressedAxisWithScreenYDown)
{
    struct Case {
        int32 axis;
        double x, y, z;
        BPoint expected;
    } cases[] = {
        // A new display: x right, y up, at 1e-9 px/m an AU is about 150 px.
        { 3, AU, 0, 0, { 100 + 149.5979f, 50 } },
        { 3, 0, AU, 7 * AU, { 100, 50 - 149.5979f } },
        // Sighting along y shows (x, z).
        { 2, AU, 5 * AU, 2 * AU, { 100 + 149.5979f, 50 - 299.1957f } },
        // Along x: (y, z).
        { 1, AU, 5 * AU, 2 * AU, { 100 + 747.9894f, 50 - 299.1957f } },
        // A document's axis outside 1 to 3 sights along z.
        { 7, AU, 5 * AU, 2 * AU, { 100 + 149.5979f, 50 - 747.9894f } },
        // What lies along the line of sight does not move the point, however far it is.
        { 3, AU, 5 * AU, INFINITY, { 100 + 149.5979f, 50 - 747.9894f } },
        { 1, NAN, AU, 0, { 100 + 149.5979f, 50 } },
    };
    for (const Case& c : cases) {
        Projection projection { 1e-9, c.axis };
        BPoint p = projection.Map(c.x, c.y, c.z, BPoint(100, 50));
        EXPECT_NEAR(p.x, c.expected.x, 1e-3) << "axis " << c.axis;
        EXPECT_NEAR(p.y, c.expected.y, 1e-3) << "axis " << c.axis;
    }
}

TEST(Projection, DiscsAreTrueToScaleButNeverBelowTheirVisibleSize)
{
    EXPECT_EQ(diameter_log(1423155.0), 0.0f);
    EXPECT_EQ(diameter_log(1e6), 0.0f);
    EXPECT_EQ(diameter_log(0), 0.0f);
    EXPECT_NEAR(diameter_log(6378137.0), 1.5, 1e-4) << "an Earth-sized body";
    EXPECT_EQ(diameter_log(INFINITY), 8192.0f) << "capped";

    Projection projection;
    EXPECT_NEAR(projection.DiscSize(6378137.0), 0.75, 1e-4) << "its radius is half the visible diameter";
    EXPECT_NEAR(projection.DiscSize(6.96e8), 0.5 * std::log(6.96e8 / 1423155.0), 1e-4)
        << "the Sun at 1e-9 px/m: 1.4 px true, larger to be seen";
    projection.scale = 1e-3;
    EXPECT_NEAR(projection.DiscSize(6378137.0), 6378.137, 1e-3);
}

} // namespace
