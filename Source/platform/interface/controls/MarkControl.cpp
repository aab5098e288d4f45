/*
 * Handles the mouse, the keys and the layout for a control made of a mark and a label. A press
 * starts tracking, moves flip the pressed look as the pointer leaves and returns, and the release
 * ends tracking before it may act. Release and Space meet in Activate, which calls the derived
 * class's Toggle.
 */
#include "platform/interface/controls/MarkControl.h"

#include "platform/interface/controls/ControlLook.h"

#include <cmath>

namespace {

// Room left of the mark for the focus ring, and between the mark and the label.
constexpr float MARK_INSET = 2;
constexpr float LABEL_GAP = 6;

} // namespace

MarkControl::MarkControl(
    BRect frame, const char* name, const char* label, BMessage* message, uint32 resizingMode, uint32 flags)
    : BControl(frame, name, label, message, resizingMode, flags)
{
}

BRect MarkControl::MarkFrame() const
{
    font_height height;
    GetFontHeight(&height);
    // An ascent of 11.6 and a descent of 3.1 round to 15 and give a size of 14; in bounds of
    // height 19 the mark then runs from 3 to 16.
    float size = std::round(height.ascent + height.descent) - 1;
    float top = std::floor((Bounds().Height() + 1 - size) / 2);
    return BRect(MARK_INSET, top, MARK_INSET + size - 1, top + size - 1);
}

void MarkControl::Draw(BRect updateRect)
{
    uint32 flags = LookFlags();
    if (pressed)
        flags |= ControlLook::PRESSED;
    BRect mark = MarkFrame();
    DrawMark(mark, flags);
    if (Label() == nullptr)
        return;
    SetHighColor(ControlLook::TextColor(IsEnabled()));
    DrawString(Label(), BPoint(mark.right + 1 + LABEL_GAP, ControlLook::CenteredBaseline(this, Bounds())));
}

void MarkControl::MouseDown(BPoint where)
{
    if (!IsEnabled())
        return;
    SetTracking(true);
    pressed = true;
    SetMouseEventMask(B_POINTER_EVENTS);
    Invalidate();
}

void MarkControl::MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage)
{
    // Goes on only when the pointer has crossed the edge, so other moves cause no redraw.
    if (!IsTracking() || pressed == Bounds().Contains(where))
        return;
    pressed = !pressed;
    Invalidate();
}

void MarkControl::MouseUp(BPoint where)
{
    if (!IsTracking())
        return;
    SetTracking(false);
    pressed = false;
    Invalidate();
    // Asked again here, since the control may have been disabled during the press.
    if (Bounds().Contains(where) && IsEnabled())
        Activate();
}

void MarkControl::KeyDown(const char* bytes, int32 numBytes)
{
    if (numBytes == 1 && bytes[0] == B_SPACE) {
        if (IsEnabled())
            Activate();
        return;
    }
    BView::KeyDown(bytes, numBytes);
}

void MarkControl::GetPreferredSize(float* width, float* height)
{
    font_height font;
    GetFontHeight(&font);
    float size = std::round(font.ascent + font.descent) - 1;
    if (width)
        *width = MARK_INSET + size + (Label() ? LABEL_GAP + std::ceil(StringWidth(Label())) + 1 : MARK_INSET);
    if (height)
        *height = std::max(size + 2 * MARK_INSET, ControlLook::LineHeight(this) + 2);
}

void MarkControl::Activate()
{
    // The value changes first, so whoever gets the message finds the new one.
    Toggle();
    Invoke();
}
