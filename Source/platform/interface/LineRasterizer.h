#pragma once

// Antialiased lines one pixel wide, written straight into 32-bit pixels (blue, green, red,
// unused) and clipped to rectangles. This is the trails' path: it covers the same pixels as
// a cairo stroke of width 1 with square caps, at a small fraction of the cost.

#include "platform/interface/Region.h"
#include "platform/support/GraphicsDefs.h"

class LineRasterizer {
public:
    // Coordinates are pixel centres, as in the views: (0, 0) is the middle of the top left pixel.
    LineRasterizer(uint8* bits, int32 bytesPerRow, const BRegion& clip);

    void Draw(float x0, float y0, float x1, float y1, rgb_color color, uint8 alpha = 255);
    // Asks the cache for the pixels a line to be drawn soon will blend, so that the drawing
    // does not wait on memory; it changes no pixel.
    void Prefetch(float x0, float y0, float x1, float y1) const;
    // The pixels that the lines drawn so far may have changed; invalid when none.
    BRect Touched() const;

private:
    // How far beyond a clipping rectangle a line is cut.
    static constexpr float MARGIN = 2;
    void DrawInRect(float x0, float y0, float x1, float y1, uint32 color, uint32 alpha, const clipping_rect& rect);

    uint8* bits;
    int32 bytesPerRow;
    const BRegion& clip;
    // The clip's bounds; empty (left beyond right) when the clip is.
    clipping_rect frame;
    // With a clip of one rectangle, that rectangle less the margin; otherwise empty.
    float innerLeft = 1, innerTop = 1, innerRight = 0, innerBottom = 0;
    float touchedLeft = 1e30f, touchedTop = 1e30f, touchedRight = -1e30f, touchedBottom = -1e30f;
};
