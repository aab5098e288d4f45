/*
 * Keeps the settings that drawing uses: colours, pen, modes, font and clipping. Nearly all of them
 * live in one ViewState object, which PushState copies to a stack and PopState brings back.
 * Changes that can alter the clipping also raise clipChanges, which makes DrawingRegion rebuild
 * its cached region.
 */
#include "platform/interface/View.h"

#include "platform/interface/ViewHost.h"
#include "platform/interface/ViewState.h"

#include <cmath>

void BView::SetHighColor(rgb_color color)
{
    state->high = color;
}

rgb_color BView::HighColor() const
{
    return state->high;
}

void BView::SetLowColor(rgb_color color)
{
    state->low = color;
}

rgb_color BView::LowColor() const
{
    return state->low;
}

void BView::SetViewColor(rgb_color color)
{
    // This colour belongs to the view itself, so PushState and PopState do not affect it.
    viewColor = color;
}

void BView::SetPenSize(float size)
{
    // A negative or NaN size is ignored and the old one stays. Zero is accepted.
    if (size >= 0)
        state->penSize = size;
}

float BView::PenSize() const
{
    return state->penSize;
}

void BView::SetDrawingMode(drawing_mode mode)
{
    state->mode = mode;
}

drawing_mode BView::DrawingMode() const
{
    return state->mode;
}

void BView::SetBlendingMode(source_alpha source, alpha_function function)
{
    state->alphaSource = source;
    state->alphaFunction = function;
}

void BView::SetFont(const BFont* font, uint32 mask)
{
    if (font == nullptr)
        return;
    if (mask == B_FONT_ALL) {
        state->font = *font;
        return;
    }
    // Only the parts named in the mask are taken over; the rest of the current font stays.
    if (mask & B_FONT_FAMILY_AND_STYLE)
        state->font.SetFamilyAndStyle(font->Family().c_str(), font->Style().c_str());
    if (mask & B_FONT_SIZE)
        state->font.SetSize(font->Size());
    if (mask & B_FONT_FACE)
        state->font.SetFace(font->Face());
}

void BView::GetFont(BFont* font) const
{
    if (font)
        *font = state->font;
}

void BView::SetFontSize(float size)
{
    state->font.SetSize(size);
}

void BView::GetFontHeight(font_height* height) const
{
    state->font.GetHeight(height);
}

float BView::StringWidth(const char* text) const
{
    return state->font.StringWidth(text);
}

float BView::StringWidth(const char* text, int32 length) const
{
    return state->font.StringWidth(text, length);
}

void BView::MovePenTo(BPoint point)
{
    state->pen = point;
}

void BView::MovePenBy(float dx, float dy)
{
    state->pen += BPoint(dx, dy);
}

BPoint BView::PenLocation() const
{
    return state->pen;
}

void BView::ConstrainClippingRegion(BRegion* region)
{
    // The region is kept in view coordinates, and null removes the limit altogether.
    if (region)
        state->clip = *region;
    else
        state->clip.reset();
    clipChanges++;
}

void BView::GetClippingRegion(BRegion* region) const
{
    if (region == nullptr)
        return;
    // The result is empty, not unchanged, for a view without a host.
    region->MakeEmpty();
    if (host == nullptr)
        return;
    *region = const_cast<BView*>(this)->DrawingRegion();
    BPoint origin = HostOrigin();
    // DrawingRegion works in host pixels. For a view whose origin is at (30, 20), a left edge of
    // 30 becomes 0.
    region->OffsetBy(-(int32)origin.x, -(int32)origin.y);
}

void BView::PushState()
{
    // The current settings stay in force after being copied.
    savedStates.push_back(std::make_unique<ViewState>(*state));
}

void BView::PopState()
{
    // A pop without a matching push changes nothing.
    if (savedStates.empty())
        return;
    state = std::move(savedStates.back());
    savedStates.pop_back();
    // The restored state may hold another clip.
    clipChanges++;
}
