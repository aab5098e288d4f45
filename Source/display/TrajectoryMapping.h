#pragma once

// What a trajectory view asks of whatever shows it: a display window, or the picture
// orvane-batch renders without one.

#include "platform/support/Rect.h"

class TrajectoryMapping {
public:
    virtual ~TrajectoryMapping() = default;

    // A world position (metres) in view coordinates.
    virtual BPoint Map(double x, double y, double z) const = 0;
    // A body's disc radius in pixels.
    virtual float DiscSize(double radius) const = 0;
    // The view could not take the bodies' positions now (a batch waits to be drawn): ask
    // it again later, on the thread that redisplays.
    virtual void RetryInitialPositions() = 0;
};
