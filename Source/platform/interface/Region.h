#pragma once

// A set of pixels, kept as disjoint rectangles with whole-pixel, inclusive edges.

#include "platform/support/Rect.h"
#include "platform/support/SupportDefs.h"

#include <vector>

struct clipping_rect {
    int32 left;
    int32 top;
    int32 right;
    int32 bottom;
};

class BRegion {
public:
    BRegion() = default;
    explicit BRegion(BRect rect) { Set(rect); }

    void Set(BRect rect);
    void MakeEmpty() { rects.clear(); }
    void Include(BRect rect);
    void Include(const clipping_rect& rect);
    void Include(const BRegion* region);
    void Exclude(BRect rect);
    void Exclude(const clipping_rect& rect);
    void Exclude(const BRegion* region);
    void IntersectWith(const BRegion* region);
    void OffsetBy(int32 dx, int32 dy);

    bool Contains(BPoint point) const;
    bool Intersects(BRect rect) const;
    // The smallest rectangle holding the region; invalid when the region is empty.
    BRect Frame() const;
    // The same in whole pixels; empty (left beyond right) when the region is.
    clipping_rect ClippingFrame() const;
    int32 CountRects() const { return (int32)rects.size(); }
    BRect RectAt(int32 index) const;
    const clipping_rect& ClippingRectAt(int32 index) const { return rects[(size_t)index]; }
    bool IsEmpty() const { return rects.empty(); }

    // The pixels a rectangle with fractional edges touches.
    static clipping_rect PixelsOf(BRect rect);

private:
    std::vector<clipping_rect> rects;
};
