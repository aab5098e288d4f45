#pragma once

// Antialiased lines one pixel wide, written straight into 32-bit pixels (blue, green, red,
// unused) and clipped to rectangles. This is the trails' path: it covers the same pixels as
// a cairo stroke of width 1 with square caps, at a small fraction of the cost.

#include "platform/interface/Region.h"
#include "platform/support/GraphicsDefs.h"
#include "platform/support/Point.h"

#include <cstddef>

class LineRasterizer {
public:
    struct Line {
        BPoint from;
        BPoint to;
        rgb_color color;
    };

    // Coordinates are pixel centres, as in the views: (0, 0) is the middle of the top left pixel.
    LineRasterizer(uint8* bits, int32 bytesPerRow, const BRegion& clip);

    void Draw(float x0, float y0, float x1, float y1, rgb_color color, uint8 alpha = 255);
    // Draws the lines as Draw does each, their ends moved by offset and, with snap, rounded
    // to whole pixels first; with colorAlpha each in its colour's alpha, else opaque. A
    // trail's thousands of short lines cost far less so than one call each.
    void DrawLines(const Line* lines, size_t count, BPoint offset, bool snap, bool colorAlpha);
    // The pixels that the lines drawn so far may have changed; invalid when none.
    BRect Touched() const;

private:
    // How far beyond a clipping rectangle a line is cut.
    static constexpr float MARGIN = 2;
    struct Bounds {
        float left, top, right, bottom;
    };
    static constexpr size_t PREFETCH_AHEAD = 8;
    void PrefetchAround(BPoint point) const;
    // Whether the line lies so far inside a clip of one rectangle that it reaches no edge,
    // caps and all; if so, it adds to what the lines reached.
    bool WellInside(float x0, float y0, float x1, float y1, Bounds& reached) const;
    // One line of a colour packed as the pixels are, with a weight of 0 ... 256.
    void DrawPacked(float x0, float y0, float x1, float y1, uint32 color, uint32 weight, Bounds& touched);

    uint8* bits;
    int32 bytesPerRow;
    const BRegion& clip;
    // Where the pixels about a point may be fetched ahead: the clip's bounds, two rows in;
    // empty (left beyond right) when the clip is.
    Bounds prefetchable;
    // With a clip of one rectangle, that rectangle less the margin; otherwise empty.
    float innerLeft = 1, innerTop = 1, innerRight = 0, innerBottom = 0;
    Bounds touched { 1e30f, 1e30f, -1e30f, -1e30f };
};
