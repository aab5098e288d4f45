#pragma once

// A small cairo image of plain pixels, for the tests of the paths that write pixels
// without cairo, with cairo's own drawing as the look to match.

#include "platform/support/SupportDefs.h"

#include <cairo.h>

struct PixelCanvas {
    static constexpr int32 SIZE = 64;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, SIZE, SIZE);
    ~PixelCanvas() { cairo_surface_destroy(surface); }
    uint8* Bits() { return cairo_image_surface_get_data(surface); }
    int32 Stride() { return cairo_image_surface_get_stride(surface); }
    uint32 At(int32 x, int32 y) { return reinterpret_cast<uint32*>(Bits() + y * Stride())[x]; }
    int32 Green(int32 x, int32 y) { return (At(x, y) >> 8) & 0xff; }
};
