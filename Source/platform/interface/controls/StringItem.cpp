/*
 * Draws a list row's text and measures the row. DrawItem and Update build on the same inset and
 * level indent, so they must change together.
 */
#include "platform/interface/controls/StringItem.h"

#include "platform/interface/View.h"
#include "platform/interface/controls/ControlLook.h"

#include <cmath>

namespace {

constexpr float TEXT_INSET = 6;
constexpr float LEVEL_INDENT = 16;

} // namespace

BStringItem::BStringItem(const char* text, uint32 outlineLevel, bool expanded)
    : BListItem(outlineLevel, expanded)
    , text(text ? text : "")
{
}

void BStringItem::DrawItem(BView* owner, BRect itemRect, bool complete)
{
    // The text is drawn in the high colour, so that is put back after the fill.
    if (complete || IsSelected()) {
        rgb_color high = owner->HighColor();
        owner->SetHighColor(owner->LowColor());
        owner->FillRect(itemRect);
        owner->SetHighColor(high);
    }
    float x = itemRect.left + TEXT_INSET + LEVEL_INDENT * (float)OutlineLevel();
    owner->DrawString(text.c_str(), BPoint(x, ControlLook::CenteredBaseline(owner, itemRect)));
}

void BStringItem::Update(BView* owner, const BFont* font)
{
    BListItem::Update(owner, font);
    // At level 2, a text 50 wide gives 50 + 12 + 32 = 94.
    SetWidth(std::ceil(font->StringWidth(text.c_str())) + 2 * TEXT_INSET + LEVEL_INDENT * (float)OutlineLevel());
}

void BStringItem::SetText(const char* newText)
{
    // The width stays as it was until Update runs again.
    text = newText ? newText : "";
}
