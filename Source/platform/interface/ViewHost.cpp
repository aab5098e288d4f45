/*
 * Owns the cairo surface and the top view that draws into it. SetSurface replaces and releases the
 * old surface, while the pixel getters return null or 0 until there is one.
 */
#include "platform/interface/ViewHost.h"

#include "platform/interface/View.h"

#include <cairo.h>

ViewHost::ViewHost() = default;

ViewHost::~ViewHost()
{
    if (surface)
        cairo_surface_destroy(surface);
}

void ViewHost::DeleteTopView()
{
    if (topView) {
        BView* view = topView;
        // Cleared first, so that TopView no longer returns the view while it detaches and is
        // deleted.
        topView = nullptr;
        view->DetachFromHost();
        delete view;
    }
}

uint8* ViewHost::Pixels() const
{
    return surface ? cairo_image_surface_get_data(surface) : nullptr;
}

int32 ViewHost::BytesPerRow() const
{
    return surface ? cairo_image_surface_get_stride(surface) : 0;
}

int32 ViewHost::PixelWidth() const
{
    return surface ? cairo_image_surface_get_width(surface) : 0;
}

int32 ViewHost::PixelHeight() const
{
    return surface ? cairo_image_surface_get_height(surface) : 0;
}

void ViewHost::SetTopView(BView* view)
{
    topView = view;
    view->AttachToHost(this, HostWindow());
}

void ViewHost::SetSurface(cairo_surface_t* newSurface, bool plain)
{
    if (surface)
        cairo_surface_destroy(surface);
    surface = newSurface;
    plainPixels = plain;
    // A new surface may differ in size, which bounds every view's visible frame, so cached regions
    // must be rebuilt.
    BumpGeneration();
}
