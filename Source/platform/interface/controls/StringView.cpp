/*
 * Shows a single line of text, placed afresh from the bounds and the font at each Draw, so a
 * setter need only store its value and invalidate.
 */
#include "platform/interface/controls/StringView.h"

#include "platform/interface/controls/ControlLook.h"

#include <cmath>

BStringView::BStringView(BRect frame, const char* name, const char* text, uint32 resizingMode, uint32 flags)
    : BView(frame, name, resizingMode, flags)
{
    if (text)
        this->text = text;
    SetViewColor(ControlLook::PANEL);
    SetLowColor(ControlLook::PANEL);
    SetHighColor(ControlLook::TEXT);
}

void BStringView::AttachedToWindow()
{
    // Replaces the panel colour set by the constructor, so the text blends into a parent of
    // another colour. A later change of the parent's colour is not followed here.
    if (BView* parent = Parent()) {
        SetViewColor(parent->ViewColor());
        SetLowColor(parent->ViewColor());
    }
}

void BStringView::Draw(BRect updateRect)
{
    if (!text)
        return;
    BRect bounds = Bounds();
    float width = StringWidth(text->c_str());
    float x = bounds.left;
    // The right edge is inclusive, hence the + 1: in bounds from 0 to 99 a text 40 wide starts at
    // 60, or at 30 when centred.
    if (align == B_ALIGN_RIGHT)
        x = bounds.right + 1 - width;
    else if (align == B_ALIGN_CENTER)
        x = bounds.left + (bounds.Width() + 1 - width) / 2;
    DrawString(text->c_str(), BPoint(std::floor(x), ControlLook::CenteredBaseline(this, bounds)));
}

void BStringView::GetPreferredSize(float* width, float* height)
{
    if (width)
        *width = text ? std::ceil(StringWidth(text->c_str())) : 0;
    if (height)
        *height = ControlLook::LineHeight(this);
}

void BStringView::SetText(const char* newText)
{
    if (newText)
        text = newText;
    else
        text.reset();
    Invalidate();
}

void BStringView::SetAlignment(alignment flag)
{
    align = flag;
    Invalidate();
}
