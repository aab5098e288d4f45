#pragma once

// What a trajectory view asks of whatever shows it: a display window, or the picture
// orvane-batch renders without one.

#include "platform/support/Rect.h"

class TrajectoryMapping {
public:
    virtual ~TrajectoryMapping() = default;

    // A world position (metres) in view coordinates.
    virtual BPoint Map(double x, double y, double z) const = 0;
    // When Map is linear about an origin: its rows (pixels across and up per metre along
    // x, y and z) and that origin, so that a batch's many points are mapped without a call
    // each. False otherwise.
    virtual bool Linear(double across[3], double up[3], BPoint* origin) const { return false; }
    // A body's disc radius in pixels.
    virtual float DiscSize(double radius) const = 0;
    // The view could not take the bodies' positions now (a batch waits to be drawn): ask
    // it again later, on the thread that redisplays.
    virtual void RetryInitialPositions() = 0;
};
