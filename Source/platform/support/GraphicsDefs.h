#pragma once

// Colours, colour spaces, drawing modes and patterns.

#include "platform/support/SupportDefs.h"

// Colours: four bytes, red, green, blue and alpha (255 opaque), as stored under 'RGBC'.
struct rgb_color {
    uint8 red = 0;
    uint8 green = 0;
    uint8 blue = 0;
    uint8 alpha = 255;

    constexpr bool operator==(const rgb_color& o) const = default;
};

constexpr rgb_color make_color(uint8 red, uint8 green, uint8 blue, uint8 alpha = 255)
{
    return { red, green, blue, alpha };
}

// A view colour of this value means "do not erase the background before Draw".
inline constexpr rgb_color B_TRANSPARENT_COLOR = { 0x77, 0x74, 0x77, 0x00 };
inline constexpr rgb_color B_TRANSPARENT_32_BIT = B_TRANSPARENT_COLOR;
// The colour-mapped index that stands for a transparent pixel.
inline constexpr uint8 B_TRANSPARENT_MAGIC_CMAP8 = 0xff;

// Pixel layouts. B_RGB32 is four bytes a pixel, blue, green, red and an unused byte, in
// memory order; B_RGBA32 the same with alpha (not premultiplied); B_CMAP8 one byte a pixel,
// an index into the system colour map.
enum color_space : uint32 {
    B_NO_COLOR_SPACE = 0x0000,
    B_RGB32 = 0x0008,
    B_RGBA32 = 0x2008,
    B_CMAP8 = 0x0004,
};

enum drawing_mode : uint32 {
    B_OP_COPY,
    B_OP_OVER,
    B_OP_ERASE,
    B_OP_INVERT,
    B_OP_ADD,
    B_OP_SUBTRACT,
    B_OP_BLEND,
    B_OP_MIN,
    B_OP_MAX,
    B_OP_SELECT,
    B_OP_ALPHA,
};

// How B_OP_ALPHA takes its alpha: from the high colour, or from each source pixel.
enum source_alpha : uint32 { B_PIXEL_ALPHA = 0, B_CONSTANT_ALPHA = 1 };
enum alpha_function : uint32 { B_ALPHA_OVERLAY = 0, B_ALPHA_COMPOSITE = 1 };

// An 8x8 pattern, a byte a row, the top bit leftmost: set bits take the high colour, clear
// bits the low colour.
struct pattern {
    uint8 data[8];
    constexpr bool operator==(const pattern& o) const = default;
};
inline constexpr pattern B_SOLID_HIGH = { { 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff } };
inline constexpr pattern B_SOLID_LOW = { { 0, 0, 0, 0, 0, 0, 0, 0 } };
inline constexpr pattern B_MIXED_COLORS = { { 0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55 } };
