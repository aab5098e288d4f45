/*
 * Draws a round mark and keeps one button on among the radio buttons of a parent. The rule is kept
 * in SetValue, which walks the parent's children, so it holds for calls from code as well as for
 * clicks, which arrive through Toggle.
 */
#include "platform/interface/controls/RadioButton.h"

#include "platform/interface/controls/ControlLook.h"

BRadioButton::BRadioButton(
    BRect frame, const char* name, const char* label, BMessage* message, uint32 resizingMode, uint32 flags)
    : MarkControl(frame, name, label, message, resizingMode, flags)
{
}

void BRadioButton::SetValue(int32 value)
{
    value = value != B_CONTROL_OFF ? B_CONTROL_ON : B_CONTROL_OFF;
    BControl::SetValue(value);
    // Turning off ends here, which also stops the recursion: the siblings switched off below don't
    // walk the children again.
    if (value == B_CONTROL_OFF || Parent() == nullptr)
        return;
    for (int32 i = 0; i < Parent()->CountChildren(); i++) {
        auto* sibling = dynamic_cast<BRadioButton*>(Parent()->ChildAt(i));
        if (sibling && sibling != this && sibling->Value() != B_CONTROL_OFF)
            sibling->SetValue(B_CONTROL_OFF);
    }
}

void BRadioButton::DrawMark(BRect frame, uint32 flags)
{
    using namespace ControlLook;
    BPoint center((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2);
    float radius = frame.Width() / 2;
    if (!(flags & MARKED)) {
        SetHighColor(FaceColor(flags));
        FillEllipse(frame);
        bool focused = (flags & FOCUSED) && !(flags & DISABLED);
        SetHighColor(focused ? ACCENT : flags & DISABLED ? BORDER_DISABLED : BORDER);
        StrokeEllipse(frame);
        if (focused)
            StrokeEllipse(frame.InsetByCopy(1, 1));
        return;
    }
    SetHighColor(AccentColor(flags));
    FillEllipse(frame);
    // The ring lies two pixels outside the mark, in the room MarkFrame leaves at the left.
    if (flags & FOCUSED) {
        SetHighColor(ACCENT);
        StrokeEllipse(frame.InsetByCopy(-2, -2));
    }
    SetHighColor(ON_ACCENT);
    FillEllipse(center, radius * 0.38f, radius * 0.38f);
}

void BRadioButton::Toggle()
{
    // A click sets on whatever the value was, so it can't leave the group with none on.
    SetValue(B_CONTROL_ON);
}
