/*
 * Draws a label at its aligned place before the divider.
 */
#include "platform/interface/text/DividerLabel.h"

#include "platform/interface/View.h"
#include "platform/interface/controls/ControlLook.h"

#include <algorithm>
#include <cmath>

void draw_divider_label(
    BView* view, const char* label, alignment align, float divider, float gap, float baseline, bool enabled)
{
    // With divider 100, gap 4 and a label 60 wide, 36 is free: right starts at 36, centre at 18.
    // Negative results start at 0.
    float free = divider - gap - view->StringWidth(label);
    float x = 0;
    if (align == B_ALIGN_RIGHT)
        x = free;
    else if (align == B_ALIGN_CENTER)
        x = std::floor(free / 2);
    view->SetHighColor(ControlLook::TextColor(enabled));
    view->DrawString(label, BPoint(std::max(0.0f, x), baseline));
}
