#pragma once

// What a trajectory view asks of whatever shows it: a display window, or the picture
// orvane-batch renders without one.

#include "platform/support/Rect.h"
#include "platform/support/SupportDefs.h"

class TrajectoryMapping {
public:
    virtual ~TrajectoryMapping() = default;

    // A world position (metres) in view coordinates.
    virtual BPoint Map(double x, double y, double z) const = 0;
    // When Map shows two of the coordinates (0 = x, 1 = y, 2 = z) across and up, both at
    // one scale (pixels per metre) about an origin: which two, the scale and the origin, so
    // that a batch's many points are mapped without a call each. False otherwise.
    virtual bool Axial(int32* across, int32* up, double* scale, BPoint* origin) const { return false; }
    // A body's disc radius in pixels.
    virtual float DiscSize(double radius) const = 0;
    // The view could not take the bodies' positions now (a batch waits to be drawn): ask
    // it again later, on the thread that redisplays.
    virtual void RetryInitialPositions() = 0;
};
