/*
 * Supplies the mark and the value change of a check box: a plain control face when off, a filled
 * square with a tick when on.
 */
#include "platform/interface/controls/CheckBox.h"

#include "platform/interface/controls/ControlLook.h"

BCheckBox::BCheckBox(
    BRect frame, const char* name, const char* label, BMessage* message, uint32 resizingMode, uint32 flags)
    : MarkControl(frame, name, label, message, resizingMode, flags)
{
}

void BCheckBox::DrawMark(BRect frame, uint32 flags)
{
    using namespace ControlLook;
    if (!(flags & MARKED)) {
        DrawFace(this, frame, CORNER_RADIUS, flags);
        return;
    }
    SetHighColor(AccentColor(flags));
    FillRoundRect(frame, CORNER_RADIUS, CORNER_RADIUS);
    if (flags & FOCUSED) {
        SetHighColor(ACCENT);
        // The ring lies 2 pixels outside the frame, with its radius enlarged to match.
        StrokeRoundRect(frame.InsetByCopy(-2, -2), CORNER_RADIUS + 2, CORNER_RADIUS + 2);
    }
    float size = frame.Width();
    // Fractions of the width let the tick scale: at width 10 its low point lies at 4.2, 7.4 from
    // the corner.
    const BPoint tick[] = {
        BPoint(frame.left + 0.22f * size, frame.top + 0.52f * size),
        BPoint(frame.left + 0.42f * size, frame.top + 0.74f * size),
        BPoint(frame.left + 0.80f * size, frame.top + 0.28f * size),
    };
    PushState();
    SetHighColor(ON_ACCENT);
    SetPenSize(2);
    StrokePolygon(tick, 3, false);
    PopState();
}

void BCheckBox::Toggle()
{
    // A value other than B_CONTROL_OFF turns to off.
    SetValue(Value() == B_CONTROL_OFF ? B_CONTROL_ON : B_CONTROL_OFF);
}
