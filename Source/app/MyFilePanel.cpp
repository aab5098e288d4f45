/*
 * Converts between a window frame and an area whose size is counted in font units, so SetArea and
 * GetArea undo each other only while the plain font keeps its size.
 */
#include "app/MyFilePanel.h"

#include "platform/interface/Font.h"
#include "platform/interface/Window.h"
#include "platform/interface/WindowPlacement.h"

#include <algorithm>

static constexpr float SMALLEST_FONT_UNIT = 16;

float MyFilePanel::FontUnit()
{
    return std::max(be_plain_font->Size(), SMALLEST_FONT_UNIT);
}

void MyFilePanel::SetFrame(BRect frame)
{
    BWindow* window = Window();
    if (!window->Lock())
        return;
    float minWidth, maxWidth, minHeight, maxHeight;
    window->GetSizeLimits(&minWidth, &maxWidth, &minHeight, &maxHeight);
    // The window's own minimum sizes are passed on, so that fitting the frame to the screen can
    // respect them.
    confine_to_frame_and_screen(window, frame, minWidth, minHeight);
    window->Unlock();
}

void MyFilePanel::SetArea(const PanelArea& area)
{
    float u = FontUnit();
    // Only the size is scaled: at font size 20, a width of 30 becomes 600, while the corner stays
    // as given.
    SetFrame(BRect(area.corner.x, area.corner.y, area.corner.x + area.width * u, area.corner.y + area.height * u));
}

PanelArea MyFilePanel::GetArea() const
{
    BWindow* window = Window();
    PanelArea area;
    if (!window->Lock())
        return area;
    BRect frame = window->Frame();
    window->Unlock();
    float u = FontUnit();
    area.corner = frame.LeftTop();
    area.width = frame.Width() / u;
    area.height = frame.Height() / u;
    return area;
}
