#pragma once

// A screen of the display: its frame in the screen coordinates that windows use, and its
// colour space. The main screen is number 0.

#include "platform/interface/InterfaceDefs.h"
#include "platform/support/Rect.h"

class BWindow;
class WindowServer;

struct screen_id {
    int32 id;
    constexpr bool operator==(const screen_id& o) const = default;
};
inline constexpr screen_id B_MAIN_SCREEN_ID = { 0 };

class BScreen {
public:
    explicit BScreen(screen_id id = B_MAIN_SCREEN_ID);
    // The screen that holds most of the window.
    explicit BScreen(BWindow* window);

    bool IsValid() const;
    status_t SetToNext();
    screen_id ID() const { return { index }; }
    BRect Frame() const;
    color_space ColorSpace() const;

    const color_map* ColorMap() const { return system_colors(); }
    rgb_color ColorForIndex(uint8 colorIndex) const { return system_colors()->color_list[colorIndex]; }
    uint8 IndexForColor(rgb_color color) const;
    uint8 IndexForColor(uint8 r, uint8 g, uint8 b, uint8 a = 255) const
    {
        return IndexForColor(make_color(r, g, b, a));
    }

private:
    WindowServer* server;
    int32 index;
};
