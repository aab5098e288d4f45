#pragma once

// A picture of three-dimensional positions: one axis is dropped (the direction the user
// sights along) and the other two are scaled to pixels, screen y growing downward.

#include "platform/support/Rect.h"
#include "platform/support/SupportDefs.h"

// Discs are never drawn larger than this, whatever the scale.
inline constexpr float MAX_DISC_RADIUS = 8192;

// The smallest visible disc diameter (pixels) for a body of this radius (metres), so that
// a planet still shows at a scale where its true disc is far below a pixel.
float diameter_log(double radius);

struct Projection {
    // Pixels per metre.
    double scale = 1e-9;
    // 1 = x, 2 = y, anything else = z.
    int32 supAxis = 3;

    // The position in metres as a point relative to origin, the world origin in view
    // coordinates.
    BPoint Map(double x, double y, double z, BPoint origin) const
    {
        const double r[3] = { x, y, z };
        int32 across, up;
        Axes(&across, &up);
        return BPoint(float(origin.x + scale * r[across]), float(origin.y - scale * r[up]));
    }
    // The coordinates (0 = x, 1 = y, 2 = z) shown across and up the picture.
    void Axes(int32* across, int32* up) const;
    // The disc radius in pixels: the body's true radius at this scale, but never less than
    // half its smallest visible diameter.
    float DiscSize(double radius) const;
};
