#pragma once

// Colours: four bytes, red, green, blue and alpha (255 opaque), as stored under 'RGBC'.

#include "platform/support/SupportDefs.h"

struct rgb_color {
    uint8 red = 0;
    uint8 green = 0;
    uint8 blue = 0;
    uint8 alpha = 255;

    constexpr bool operator==(const rgb_color& o) const = default;
};

constexpr rgb_color make_color(uint8 red, uint8 green, uint8 blue, uint8 alpha = 255)
{
    return {red, green, blue, alpha};
}
