#pragma once

// Blending one colour into a pixel of the plain 32-bit layout (blue, green, red, unused),
// for the paths that write pixels without cairo.

#include "platform/support/SupportDefs.h"

// weight is 0 ... 256. Red and blue move together in one word, green alone: the borrow that
// a negative difference takes from the lane above is masked off again.
inline void blend_pixel(uint32* pixel, uint32 color, uint32 weight)
{
    uint32 d = *pixel;
    uint32 rb = d & 0xff00ff, g = d & 0x00ff00;
    rb = (rb + ((((color & 0xff00ff) - rb) * weight) >> 8)) & 0xff00ff;
    g = (g + ((((color & 0x00ff00) - g) * weight) >> 8)) & 0x00ff00;
    *pixel = rb | g | (d & 0xff000000u);
}
