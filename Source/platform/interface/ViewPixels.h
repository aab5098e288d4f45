#pragma once

// One drawing call's direct hold on a view's pixels, for the paths that write them without
// cairo (lines, discs, bitmap copies): ready only on a host of plain pixels (four bytes, no
// alpha) where the view may draw. Coordinates are the host's. What the call changed is told
// to cairo and to the host when the hold ends.

#include "platform/interface/View.h"

class ViewPixels {
public:
    explicit ViewPixels(BView* view);
    ~ViewPixels();
    ViewPixels(const ViewPixels&) = delete;
    ViewPixels& operator=(const ViewPixels&) = delete;

    bool Ready() const { return bits != nullptr; }
    uint8* Bits() const { return bits; }
    int32 BytesPerRow() const { return bytesPerRow; }
    // Where the view may draw.
    const BRegion& Clip() const { return clip; }
    // The view's (0, 0), on a whole pixel.
    BPoint Origin() const { return origin; }
    // Pixels that were written; they are reported together at the end.
    void Touched(const clipping_rect& rect);

private:
    BView* view;
    uint8* bits = nullptr;
    int32 bytesPerRow = 0;
    const BRegion& clip;
    BPoint origin;
    clipping_rect touched = { 0, 0, -1, -1 };
};
