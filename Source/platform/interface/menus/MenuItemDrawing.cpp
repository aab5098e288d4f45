/*
 * Measures and draws one menu item using its menu's font, margins and colours. The layout asks for
 * the size of the label alone, and the menu adds the margins and the room for shortcuts and
 * arrows. When drawing, the background comes first, then the label through DrawContent, then in a
 * column the mark, shortcut and arrow. An item without a menu measures zero and draws nothing.
 */
#include "platform/interface/menus/MenuItem.h"

#include "platform/interface/controls/ControlLook.h"
#include "platform/interface/menus/Menu.h"
#include "platform/support/String.h"

#include <algorithm>
#include <cmath>

void BMenuItem::GetContentSize(float* width, float* height)
{
    // The full label width is cached with the font it was measured in, and a negative width forces
    // a new measurement. The menu's limit is applied to the result and not to the cache, so
    // changing the limit needs no new measurement.
    float w = 0, h = 0;
    if (super) {
        BFont font;
        super->GetFont(&font);
        if (labelWidth < 0 || font != labelFont) {
            labelWidth = std::ceil(font.StringWidth(label.c_str()));
            labelFont = font;
        }
        w = labelWidth;
        if (super->MaxContentWidth() > 0)
            w = std::min(w, super->MaxContentWidth());
        h = ControlLook::LineHeight(super);
    }
    if (width)
        *width = w;
    if (height)
        *height = h;
}

BPoint BMenuItem::ContentLocation() const
{
    float left = 0, top = 0;
    if (super)
        super->GetItemMargins(&left, &top, nullptr, nullptr);
    return BPoint(frame.left + left, frame.top + top);
}

// The label, cut with a truncation mark where the item (or the menu, or the largest
// content width) leaves it too little room.
void BMenuItem::DrawContent()
{
    if (super == nullptr)
        return;
    float right = 0;
    super->GetItemMargins(nullptr, nullptr, &right, nullptr);
    BPoint at = ContentLocation();
    // Edges are inclusive, so the 1 makes this the first x past the room for the label. In a
    // column every label also gives up the shortcut and arrow room, even on items that have
    // neither.
    float end = std::min(frame.right, super->Bounds().right) - right + 1;
    if (super->Layout() == B_ITEMS_IN_COLUMN)
        end -= super->ExtrasWidth();
    float room = end - at.x;
    if (super->MaxContentWidth() > 0)
        room = std::min(room, super->MaxContentWidth());
    BString text(label.c_str());
    // Half a pixel of overflow is let through: a label 57.3 wide in a room of 57 is drawn whole,
    // while one 57.6 wide is cut.
    if (super->StringWidth(text.String()) > room + 0.5f) {
        BFont font;
        super->GetFont(&font);
        font.TruncateString(&text, B_TRUNCATE_END, std::max(0.0f, room));
    }
    font_height font;
    super->GetFontHeight(&font);
    super->DrawString(text.String(), BPoint(at.x, std::round(at.y + font.ascent)));
}

void BMenuItem::Draw()
{
    if (super == nullptr)
        return;
    bool on = selected && IsEnabled();
    if (on) {
        super->SetHighColor(ControlLook::ACCENT);
        super->FillRect(frame);
    }
    rgb_color text = !IsEnabled() ? ControlLook::TEXT_DISABLED : on ? ControlLook::ON_ACCENT : ControlLook::TEXT;
    super->SetHighColor(text);
    super->SetLowColor(on ? ControlLook::ACCENT : super->ViewColor());
    DrawContent();
    if (super->Layout() != B_ITEMS_IN_COLUMN)
        return;
    font_height font;
    super->GetFontHeight(&font);
    float middle = std::floor((frame.top + frame.bottom) / 2);
    // Set again so that the marks don't depend on the colour DrawContent leaves behind.
    super->SetHighColor(text);
    if (marked)
        DrawMark(middle);
    // The same baseline as the label's, so both texts line up.
    if (shortcut)
        DrawShortcut(std::round(ContentLocation().y + font.ascent));
    if (submenu)
        DrawSubmenuArrow(middle);
}

void BMenuItem::Highlight(bool on)
{
    selected = on;
    if (super)
        super->Invalidate(frame);
}

// Draw has already checked that there is a menu. The mark is centred in the left margin: with the
// frame at 1 and a margin of 14, x is 8 and the mark spans 4 to 12.
void BMenuItem::DrawMark(float middle)
{
    float left = 0;
    super->GetItemMargins(&left, nullptr, nullptr, nullptr);
    float x = std::floor(frame.left + left / 2);
    super->SetPenSize(2);
    BPoint points[] = { BPoint(x - 4, middle), BPoint(x - 1, middle + 3), BPoint(x + 4, middle - 4) };
    super->StrokePolygon(points, 3, false);
    super->SetPenSize(1);
}

void BMenuItem::DrawShortcut(float baseline)
{
    float right = 0;
    super->GetItemMargins(nullptr, nullptr, &right, nullptr);
    std::string text = shortcut_text(shortcut, modifiers);
    float width = super->StringWidth(text.c_str());
    super->DrawString(text.c_str(), BPoint(frame.right - right + 1 - width, baseline));
}

void BMenuItem::DrawSubmenuArrow(float middle)
{
    float right = 0;
    super->GetItemMargins(nullptr, nullptr, &right, nullptr);
    // The first x of the right margin, so the arrow's tip lies on the last pixel before it.
    float x = frame.right - right + 1;
    super->FillTriangle(BPoint(x - 5, middle - 4), BPoint(x - 5, middle + 4), BPoint(x - 1, middle));
}
