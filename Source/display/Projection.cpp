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

void Projection::Axes(int32* across, int32* up) const
{
    // Sighting along x shows (y, z); along y, (x, z); along z, (x, y).
    *across = supAxis == 1 ? 1 : 0;
    *up = supAxis == 1 || supAxis == 2 ? 2 : 1;
}

float Projection::DiscSize(double radius) const
{
    return float(std::max(2 * scale * radius, double(diameter_log(radius))) * 0.5);
}
