/*
 * Pulls a point back inside part of a frame, each axis by itself.
 */
#include "model/FramePlacement.h"

#include <algorithm>

void confine_point_to_frame(BPoint& point, BRect frame, float fraction)
{
    // For a frame from 100 to 1100 and fraction 0.9, x 1500 becomes 1000 and 20 becomes 100.
    point.x = std::min(std::max(point.x, frame.left), frame.left + (frame.right - frame.left) * fraction);
    point.y = std::min(std::max(point.y, frame.top), frame.top + (frame.bottom - frame.top) * fraction);
}
