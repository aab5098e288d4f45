// Clipping a trail segment before it reaches the rasteriser.

#include "display/TrajectoryView.h"

#include <algorithm>
#include <cmath>

// Clips the segment in place by narrowing the range t0 to t1 of the points start + t * (dx, dy)
// against each edge in turn. It returns false, leaving both ends alone, only when a coordinate is
// not finite. With bounds from 0 to 99, a line from (50, 50) to (250, 50) meets the right edge 100
// at t = 50 / 200 and ends at (100, 50).
bool TrajectoryView::FixStartEnd(BPoint* start, BPoint* end, const BRect& bounds)
{
    if (!std::isfinite(start->x) || !std::isfinite(start->y) || !std::isfinite(end->x) || !std::isfinite(end->y))
        return false;
    // Moved ends go one pixel outside the bounds, on the border of this rectangle.
    BRect outside = bounds.InsetByCopy(-1, -1);
    if (bounds.Contains(*start) && bounds.Contains(*end))
        return true;
    double x0 = start->x, y0 = start->y;
    double dx = double(end->x) - x0, dy = double(end->y) - y0;
    double t0 = 0, t1 = 1;
    const double edges[4][2] = {
        { -dx, x0 - outside.left },
        { dx, outside.right - x0 },
        { -dy, y0 - outside.top },
        { dy, outside.bottom - y0 },
    };
    bool crosses = true;
    for (const auto& [p, q] : edges) {
        // A line parallel to this edge would divide by zero; it lies wholly on one side, which the
        // sign of q tells.
        if (p == 0) {
            crosses = crosses && q >= 0;
            continue;
        }
        double t = q / p;
        if (p < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    // A miss still returns true, with each end moved separately to its nearest point on or within
    // the border.
    if (!crosses || t0 > t1) {
        auto nearest = [&](BPoint* point) {
            point->x = std::clamp(point->x, outside.left, outside.right);
            point->y = std::clamp(point->y, outside.top, outside.bottom);
        };
        nearest(start);
        nearest(end);
        return true;
    }
    BPoint from(float(x0 + t0 * dx), float(y0 + t0 * dy));
    BPoint to(float(x0 + t1 * dx), float(y0 + t1 * dy));
    *start = from;
    *end = to;
    return true;
}
