/*
 * Draws colours from a 64-bit linear congruential generator, three steps to a draw: the first
 * gives the hue, the other two the saturation. GetBodyColor repeats the draw until the colour is
 * far enough from the last one it returned, so one call can use up several draws. Replaying a
 * sequence after Reset therefore needs the same calls, not just the same number of draws.
 */
#include "document/BodyColors.h"

#include <cstdlib>

// The multiplier and increment of the POSIX drand48 generator, used over 64 bits.
static constexpr uint64 COLOR_MULTIPLIER = 0x5DEECE66DULL;
static constexpr uint64 COLOR_INCREMENT = 11;
static constexpr int32 MIN_COLOR_DISTANCE = 128;
static constexpr uint32 HUE_STEPS = 6 * 255;

rgb_color BodyColors::GetBodyColor()
{
    rgb_color color;
    do
        color = NextBodyColor();
    while (ColorDistance(color, lastBodyColor) < MIN_COLOR_DISTANCE);
    lastBodyColor = color;
    return color;
}

rgb_color BodyColors::NextBodyColor()
{
    uint64 s1 = colorState * COLOR_MULTIPLIER + COLOR_INCREMENT;
    uint64 s2 = s1 * COLOR_MULTIPLIER + COLOR_INCREMENT;
    uint64 s3 = s2 * COLOR_MULTIPLIER + COLOR_INCREMENT;
    colorState = s3;

    // The lowest bits of such a generator repeat after short periods, so the low eight are
    // dropped.
    uint32 hue = (uint32(s1) >> 8) % HUE_STEPS;
    // The sum of two bytes folded back over 255 is most often near the middle, so most
    // colours are neither washed out nor fully saturated.
    uint32 weight = ((s2 >> 8) & 0xff) + ((s3 >> 8) & 0xff);
    // A sum of 300 becomes 210; weight stays within 0 to 255, so 255 - weight below cannot wrap.
    if (weight > 255)
        weight = 510 - weight;

    // Hue 733 is sector 2 with rise 223, so pure is (0, 255, 223); weight 233 then mixes in white
    // to give (22, 255, 225).
    uint32 sector = hue / 255;
    uint32 rise = hue % 255;
    uint32 pure[3];
    switch (sector) {
    case 0:
        pure[0] = 255, pure[1] = rise, pure[2] = 0;
        break;
    case 1:
        pure[0] = 255 - rise, pure[1] = 255, pure[2] = 0;
        break;
    case 2:
        pure[0] = 0, pure[1] = 255, pure[2] = rise;
        break;
    case 3:
        pure[0] = 0, pure[1] = 255 - rise, pure[2] = 255;
        break;
    case 4:
        pure[0] = rise, pure[1] = 0, pure[2] = 255;
        break;
    default:
        pure[0] = 255, pure[1] = 0, pure[2] = 255 - rise;
        break;
    }
    uint8 channel[3];
    for (int c = 0; c < 3; c++)
        channel[c] = uint8(255 - weight + weight * pure[c] / 255);
    return { channel[0], channel[1], channel[2], 255 };
}

void BodyColors::Reset()
{
    *this = BodyColors();
}

int32 BodyColors::ColorDistance(rgb_color a, rgb_color b)
{
    return std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue);
}
