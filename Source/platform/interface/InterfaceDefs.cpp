/*
 * Supplies the 256-colour palette with its nearest-colour table, the fixed control colours,
 * tinting, and the reading of an archived alignment. The palette is built on the first call of
 * system_colors and shared unchanged by later calls, because filling its table takes some eight
 * million colour comparisons.
 */
#include "platform/interface/InterfaceDefs.h"

#include "platform/app/Message.h"

#include <algorithm>
#include <climits>

const color_map* system_colors()
{
    // A 6x6x6 colour cube, then 39 greys; index 255 is the transparent magic.
    static const color_map* map = [] {
        static color_map built;
        built.id = 0;
        // The index is 36 r + 6 g + b with levels 0 to 5, each worth 51. Index 200 is levels 5, 3,
        // 2, so the colour is (255, 153, 102).
        for (int32 i = 0; i < 216; i++)
            built.color_list[i] = make_color((uint8)(i / 36 * 51), (uint8)(i / 6 % 6 * 51), (uint8)(i % 6 * 51));
        for (int32 i = 216; i < 255; i++) {
            // Dividing by 40 for 39 greys keeps the ramp between 6 and 248, as the cube already
            // has black and white.
            uint8 grey = (uint8)((i - 215) * 255 / 40);
            built.color_list[i] = make_color(grey, grey, grey);
        }
        built.color_list[255] = B_TRANSPARENT_COLOR;
        for (int32 i = 0; i < 256; i++)
            built.inversion_map[i] = (uint8)(255 - i);
        for (int32 key = 0; key < 32768; key++) {
            // Spreads five bits over the full range, so 31 becomes 255 and 16 becomes 131.
            int32 r = ((key >> 10) & 31) * 255 / 31, g = ((key >> 5) & 31) * 255 / 31, b = (key & 31) * 255 / 31;
            int32 best = INT_MAX;
            // Stops before 255, so no colour is ever matched to the transparent entry.
            for (int32 i = 0; i < 255; i++) {
                rgb_color c = built.color_list[i];
                int32 d = (c.red - r) * (c.red - r) + (c.green - g) * (c.green - g) + (c.blue - b) * (c.blue - b);
                // The strict comparison lets the lowest index win a tie, so a cube colour is
                // preferred to an equal grey.
                if (d < best) {
                    best = d;
                    built.index_map[key] = (uint8)i;
                }
            }
        }
        return &built;
    }();
    return map;
}

rgb_color ui_color(color_which which)
{
    switch (which) {
    case B_PANEL_BACKGROUND_COLOR:
        // The controls' light panel, so that plain views and controls match.
        return make_color(240, 240, 240);
    case B_MENU_BACKGROUND_COLOR:
        return make_color(224, 224, 224);
    case B_WINDOW_TAB_COLOR:
        return make_color(255, 203, 0);
    case B_KEYBOARD_NAVIGATION_COLOR:
        return make_color(0, 0, 229);
    case B_DESKTOP_COLOR:
        return make_color(51, 102, 152);
    case B_MENU_SELECTION_BACKGROUND_COLOR:
        return make_color(168, 168, 168);
    case B_DOCUMENT_BACKGROUND_COLOR:
    case B_CONTROL_BACKGROUND_COLOR:
        return make_color(255, 255, 255);
    case B_CONTROL_BORDER_COLOR:
        return make_color(128, 128, 128);
    case B_CONTROL_HIGHLIGHT_COLOR:
        return make_color(102, 152, 203);
    case B_MENU_ITEM_TEXT_COLOR:
    case B_PANEL_TEXT_COLOR:
    case B_DOCUMENT_TEXT_COLOR:
    case B_CONTROL_TEXT_COLOR:
    default:
        return make_color(0, 0, 0);
    }
}

// Below 1 each channel moves towards white, above 1 towards black, and alpha is kept. A channel of
// 100 becomes 164 at 0.59 and 85 at 1.147.
rgb_color tint_color(rgb_color color, float tint)
{
    auto channel = [tint](uint8 value) {
        float result = tint < 1 ? value + (255 - value) * (1 - tint) : value * (2 - tint);
        // Tints outside 0 to 2 overshoot, so the value is clamped before the cast.
        return (uint8)std::clamp(result + 0.5f, 0.0f, 255.0f);
    };
    return make_color(channel(color.red), channel(color.green), channel(color.blue), color.alpha);
}

alignment archived_alignment(const BMessage* archive, const char* name)
{
    int32 value = B_ALIGN_LEFT;
    archive->FindInt32(name, &value);
    // The stored number is compared before the cast, so only a real alignment leaves here.
    return value == B_ALIGN_RIGHT || value == B_ALIGN_CENTER ? (alignment)value : B_ALIGN_LEFT;
}
