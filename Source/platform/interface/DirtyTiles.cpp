/*
 * Keeps one byte for each 32-pixel square tile, stored row by row. Include cuts a rectangle to the
 * bounds and marks the tiles it meets; Rects turns the marks into rectangles. Nothing clears a
 * mark, so they add up over the object's life.
 */
#include "platform/interface/DirtyTiles.h"

#include <algorithm>
#include <cmath>

DirtyTiles::DirtyTiles(BRect bounds_)
    : bounds(bounds_)
    , columns(bounds_.IsValid() ? ((int32)bounds_.Width() >> TILE_SHIFT) + 1 : 0)
    , rows(bounds_.IsValid() ? ((int32)bounds_.Height() >> TILE_SHIFT) + 1 : 0)
    , marked((size_t)columns * (size_t)rows, 0)
{
}

void DirtyTiles::Include(float left, float top, float right, float bottom)
{
    // Written so that NaN fails every test.
    left = std::max(left, bounds.left);
    top = std::max(top, bounds.top);
    right = std::min(right, bounds.right);
    bottom = std::min(bottom, bounds.bottom);
    // std::max and std::min return their first argument when a comparison fails, so a NaN passed
    // in survives to here and the negated test rejects it.
    if (!(left <= right && top <= bottom))
        return;
    // Clipping has made these offsets non-negative, so truncation rounds down: 40 to 70 from the
    // left edge marks columns 1 and 2.
    int32 firstColumn = (int32)(left - bounds.left) >> TILE_SHIFT,
          lastColumn = (int32)(right - bounds.left) >> TILE_SHIFT;
    int32 firstRow = (int32)(top - bounds.top) >> TILE_SHIFT, lastRow = (int32)(bottom - bounds.top) >> TILE_SHIFT;
    for (int32 row = firstRow; row <= lastRow; row++)
        std::fill_n(marked.begin() + row * columns + firstColumn, lastColumn - firstColumn + 1, 1);
}

std::vector<BRect> DirtyTiles::Rects() const
{
    std::vector<BRect> rects;
    constexpr float TILE = 1 << TILE_SHIFT;
    for (int32 row = 0; row < rows; row++) {
        const uint8* line = marked.data() + (size_t)row * (size_t)columns;
        for (int32 column = 0; column < columns;) {
            if (!line[column]) {
                column++;
                continue;
            }
            int32 end = column;
            while (end + 1 < columns && line[end + 1])
                end++;
            // Edges are inclusive, hence the - 1: columns 1 and 2 span offsets 32 to 95.
            BRect rect(bounds.left + (float)column * TILE, bounds.top + (float)row * TILE,
                bounds.left + (float)(end + 1) * TILE - 1, bounds.top + (float)(row + 1) * TILE - 1);
            // The last tile may reach past the bounds, so it is cut back.
            rects.push_back(rect & bounds);
            column = end + 1;
        }
    }
    return rects;
}
