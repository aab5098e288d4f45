#include "display/Projection.h"

#include <algorithm>
#include <cmath>

namespace {
// The radius below which a body needs no disc of its own to be seen.
constexpr double UNSEEN_RADIUS = 1423155.0;
} // namespace

float diameter_log(double radius)
{
    double diameter = std::log(radius / UNSEEN_RADIUS);
    // Not a number (a radius of zero or less) reads as no disc.
    if (!(diameter > 0))
        return 0;
    return float(std::min(diameter, double(MAX_DISC_RADIUS)));
}

BPoint Projection::Map(double x, double y, double z, BPoint origin) const
{
    double across = x;
    double up = y;
    if (supAxis == 1) {
        across = y;
        up = z;
    } else if (supAxis == 2)
        up = z;
    return BPoint(float(origin.x + scale * across), float(origin.y - scale * up));
}

float Projection::DiscSize(double radius) const
{
    return float(std::max(2 * scale * radius, double(diameter_log(radius))) * 0.5);
}
