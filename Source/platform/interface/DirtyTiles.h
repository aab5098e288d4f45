#pragma once

// A coarse record of where drawing changed a picture, in square tiles: marking a small
// area costs a few operations, and the changed part is handed back as a few rectangles
// (runs of tiles along each row) that cover it. Scattered small changes, such as the ends
// of many trails, then cost copies of about the area they touched rather than of the
// rectangle that holds them all.

#include "platform/support/Rect.h"
#include "platform/support/SupportDefs.h"

#include <vector>

class DirtyTiles {
public:
    // Tiles over these bounds (whole pixels).
    explicit DirtyTiles(BRect bounds);

    // Marks the tiles that meet the rectangle; what lies outside the bounds, or is not a
    // number, marks nothing.
    void Include(float left, float top, float right, float bottom);
    // The marked tiles as rectangles within the bounds, row by row, each run of neighbours
    // as one.
    std::vector<BRect> Rects() const;

private:
    static constexpr int32 TILE_SHIFT = 5;

    BRect bounds;
    int32 columns;
    int32 rows;
    std::vector<uint8> marked;
};
