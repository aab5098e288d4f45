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
        double across[3], up[3];
        Rows(across, up);
        return BPoint(float(origin.x + across[0] * x + across[1] * y + across[2] * z),
            float(origin.y - (up[0] * x + up[1] * y + up[2] * z)));
    }
    // The map as two rows: pixels across and up the picture per metre along x, y and z.
    void Rows(double across[3], double up[3]) const;
    // The disc radius in pixels: the body's true radius at this scale, but never less than
    // half its smallest visible diameter.
    float DiscSize(double radius) const;
};
