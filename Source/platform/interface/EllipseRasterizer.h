#pragma once

// Filled antialiased ellipses written straight into 32-bit pixels (blue, green, red,
// unused), clipped to a region: each pixel gets the part of it that the ellipse covers,
// measured on fifteen lines across the pixel, as cairo's fill measures it. Discs are drawn
// this way, a thousand a batch, where a cairo fill each would cost many times more.

#include "platform/interface/Region.h"
#include "platform/support/GraphicsDefs.h"

class EllipseRasterizer {
public:
    // Coordinates are pixel centres, as in the views: (0, 0) is the middle of the top left pixel.
    EllipseRasterizer(uint8* bits, int32 bytesPerRow, const BRegion& clip);

    // The ellipse of that centre and those half-axes; alpha 0 ... 255 scales the cover.
    // The pixels it changed, or an invalid rectangle.
    clipping_rect Fill(float cx, float cy, float rx, float ry, rgb_color color, uint8 alpha = 255);

private:
    uint8* bits;
    int32 bytesPerRow;
    const BRegion& clip;
};
