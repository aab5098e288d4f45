/*
 * Sizes and draws the bar inside a menu field, taking its width limit from the field and passing
 * its own resizes back as redraws.
 */
#include "platform/interface/menus/MenuFieldBar.h"

#include "platform/interface/controls/ControlLook.h"
#include "platform/interface/menus/MenuField.h"
#include "platform/interface/menus/MenuItem.h"

#include <algorithm>
#include <cmath>

namespace {
// Room for the pop-up mark at the bar's right end.
constexpr float MARK_ROOM = 18;
} // namespace

MenuFieldBar::MenuFieldBar(BPoint where, BMenuField* field)
    : BMenuBar(BRect(where, where), "_mc_mb_", B_FOLLOW_LEFT | B_FOLLOW_TOP, B_ITEMS_IN_ROW, true)
    , field(field)
{
    // FrameResized is called only for views with this flag.
    SetFlags(Flags() | B_FRAME_EVENTS);
    SetItemMargins(6, 2, MARK_ROOM, 2);
    SetViewColor(ControlLook::FACE);
}

void MenuFieldBar::FrameResized(float newWidth, float newHeight)
{
    field->Invalidate();
}

void MenuFieldBar::GetPreferredSize(float* width, float* height)
{
    BMenuBar::GetPreferredSize(width, height);
    float room = field->Bounds().right - INSET - Frame().left;
    // With the field's right edge at 200 and the bar's left at 50, the room is 200 - 3 - 50 = 147.
    // Without any room the width is left uncapped.
    if (width && room > 0)
        *width = std::min(*width, room);
}

void MenuFieldBar::Draw(BRect updateRect)
{
    // BMenuBar::Draw is passed over on purpose of its bottom line, which would cross the field's
    // frame.
    BMenu::Draw(updateRect);
    BRect bounds = Bounds();
    bool enabled = ItemAt(0) && ItemAt(0)->IsEnabled();
    bool open = SelectedIndex() >= 0;
    SetHighColor(open ? ControlLook::ON_ACCENT : ControlLook::TextColor(enabled));
    // In bounds 100 by 20 the mark points down from (88, 9) and (94, 9) to (91, 12).
    float x = bounds.right - std::floor(MARK_ROOM / 2);
    float y = std::floor((bounds.top + bounds.bottom) / 2);
    FillTriangle(BPoint(x - 3, y - 1), BPoint(x + 3, y - 1), BPoint(x, y + 2));
}
