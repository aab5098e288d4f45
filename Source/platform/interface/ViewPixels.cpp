/*
 * Brackets direct writes to a host's pixels: the constructor flushes cairo before taking the
 * pointer, and the destructor tells cairo and the host what changed. Writers must pass what they
 * wrote to Touched, or neither learns of it.
 */
#include "platform/interface/ViewPixels.h"

#include "platform/interface/ViewHost.h"

#include <cairo.h>

#include <algorithm>

ViewPixels::ViewPixels(BView* view)
    : view(view)
    , clip(view->DrawingRegion())
{
    ViewHost* host = view->Host();
    if (host == nullptr || host->Surface() == nullptr || !host->HasPlainPixels() || clip.IsEmpty())
        return;
    // Cairo may hold drawing of its own not yet in the pixels.
    cairo_surface_flush(host->Surface());
    bits = host->Pixels();
    bytesPerRow = host->BytesPerRow();
    origin = view->HostOrigin();
}

ViewPixels::~ViewPixels()
{
    // Still empty when nothing was written or the hold was never ready.
    if (touched.left > touched.right || touched.top > touched.bottom)
        return;
    cairo_surface_mark_dirty_rectangle(view->Host()->Surface(), touched.left, touched.top,
        touched.right - touched.left + 1, touched.bottom - touched.top + 1);
    view->Host()->PixelsChanged(touched);
}

void ViewPixels::Touched(const clipping_rect& rect)
{
    if (rect.left > rect.right || rect.top > rect.bottom)
        return;
    // One bounding box is kept: (0, 0, 1, 1) and (8, 8, 9, 9) become (0, 0, 9, 9).
    if (touched.left > touched.right)
        touched = rect;
    else
        touched = { std::min(touched.left, rect.left), std::min(touched.top, rect.top),
            std::max(touched.right, rect.right), std::max(touched.bottom, rect.bottom) };
}
