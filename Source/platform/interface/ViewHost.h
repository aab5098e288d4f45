#pragma once

// What a tree of views draws into: a window's backing store or a bitmap's pixels. The host
// owns the top view and the cairo surface; views reach their pixels, their lock and the
// screen only through it.

#include "platform/interface/Region.h"
#include "platform/support/Rect.h"

#include <memory>

typedef struct _cairo_surface cairo_surface_t;
class BView;
class BWindow;

class ViewHost {
public:
    ViewHost();
    virtual ~ViewHost();
    ViewHost(const ViewHost&) = delete;
    ViewHost& operator=(const ViewHost&) = delete;

    BView* TopView() const { return topView; }
    cairo_surface_t* Surface() const { return surface; }
    uint8* Pixels() const;
    int32 BytesPerRow() const;
    int32 PixelWidth() const;
    int32 PixelHeight() const;
    // The host's pixels in its own coordinates, (0, 0) at the top left pixel.
    clipping_rect PixelBounds() const { return { 0, 0, PixelWidth() - 1, PixelHeight() - 1 }; }
    // True when the fast 1-pixel line path may write the pixels: four bytes, no alpha.
    bool HasPlainPixels() const { return plainPixels; }

    // Changes of layout (frames, scrolling, the tree, the surface) bump this count, so that
    // views know when their cached clipping is stale.
    uint32 Generation() const { return generation; }
    void BumpGeneration() { generation++; }

    virtual BWindow* HostWindow() { return nullptr; }
    // Pixels were drawn outside an update: they are to reach the screen at the next flush.
    virtual void PixelsChanged(const clipping_rect& rect) { }
    // The part of the host to redraw at the next update.
    virtual void InvalidateRegion(const BRegion& region) { }
    // Hands drawn pixels to the screen; with wait, returns once they are there.
    virtual void FlushHost(bool wait) { }
    // The lock under which views are drawn and changed.

protected:
    // The host takes the view (made by the subclass) and the surface.
    void SetTopView(BView* view);
    void SetSurface(cairo_surface_t* newSurface, bool plain);
    void DeleteTopView();

private:
    BView* topView = nullptr;
    cairo_surface_t* surface = nullptr;
    bool plainPixels = false;
    uint32 generation = 1;
};
