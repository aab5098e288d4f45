/*
 * Turns a press or a key into an invocation and draws the button to match. The value carries the
 * held-down look: MouseDown sets it, MouseMoved follows the pointer and MouseUp clears it. Which
 * button is default is the window's state; defaultWanted answers for it until AttachedToWindow
 * passes the wish on through MakeDefault.
 */
#include "platform/interface/controls/Button.h"

#include "platform/interface/Window.h"
#include "platform/interface/controls/ControlLook.h"
#include "platform/support/String.h"

#include <cmath>

namespace {

constexpr float LABEL_PADDING = 12;
constexpr float VERTICAL_PADDING = 5;

} // namespace

BButton::BButton(BRect frame, const char* name, const char* label, BMessage* message, uint32 resizingMode, uint32 flags)
    : BControl(frame, name, label, message, resizingMode, flags)
{
}

void BButton::Draw(BRect updateRect)
{
    using namespace ControlLook;
    // The value means held down here, so it is shown as PRESSED and not as a mark.
    uint32 flags = LookFlags() & ~MARKED;
    if (Value() != B_CONTROL_OFF)
        flags |= PRESSED;
    BRect face = Bounds();
    rgb_color text = TextColor(IsEnabled());
    if (IsDefault()) {
        // The focus ring runs along the full bounds, and its radius grows by the margin to stay
        // parallel to the inset face.
        if (flags & FOCUSED)
            DrawBorder(this, face, CORNER_RADIUS + DEFAULT_MARGIN, FOCUSED);
        face.InsetBy(DEFAULT_MARGIN, DEFAULT_MARGIN);
        SetHighColor(AccentColor(flags));
        FillRoundRect(face, CORNER_RADIUS, CORNER_RADIUS);
        text = ON_ACCENT;
    } else {
        DrawFace(this, face, CORNER_RADIUS, flags);
    }
    if (Label() == nullptr)
        return;
    BString shown(Label());
    float room = face.Width() - 8;
    BFont font;
    GetFont(&font);
    font.TruncateString(&shown, B_TRUNCATE_END, room);
    // Measured after truncation. On a face from 0 to 79, a text 20 wide starts at (79 + 1 - 20) /
    // 2 = 30.
    float width = StringWidth(shown.String());
    SetHighColor(text);
    DrawString(
        shown.String(), BPoint(std::floor(face.left + (face.Width() + 1 - width) / 2), CenteredBaseline(this, face)));
}

void BButton::MouseDown(BPoint where)
{
    if (!IsEnabled())
        return;
    SetTracking(true);
    SetValue(B_CONTROL_ON);
    SetMouseEventMask(B_POINTER_EVENTS);
}

void BButton::MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage)
{
    if (IsTracking())
        SetValue(Bounds().Contains(where) ? B_CONTROL_ON : B_CONTROL_OFF);
}

void BButton::MouseUp(BPoint where)
{
    // A release without a tracked press, such as one begun while the button was disabled, does
    // nothing.
    if (!IsTracking())
        return;
    // Tracking and value are reset before Invoke, so the button is already up when its message
    // goes out.
    SetTracking(false);
    SetValue(B_CONTROL_OFF);
    if (Bounds().Contains(where))
        Invoke();
}

void BButton::KeyDown(const char* bytes, int32 numBytes)
{
    if (numBytes == 1 && (bytes[0] == B_SPACE || bytes[0] == B_ENTER)) {
        // A disabled button still uses up Space and Enter, and does not pass them to BView.
        if (IsEnabled())
            Invoke();
        return;
    }
    BView::KeyDown(bytes, numBytes);
}

void BButton::AttachedToWindow()
{
    BControl::AttachedToWindow();
    if (defaultWanted)
        MakeDefault(true);
}

void BButton::GetPreferredSize(float* width, float* height)
{
    float extra = IsDefault() ? 2 * DEFAULT_MARGIN : 0;
    if (width)
        *width = (Label() ? std::ceil(StringWidth(Label())) : 0) + 2 * LABEL_PADDING + extra;
    if (height)
        *height = ControlLook::LineHeight(this) + 2 * VERTICAL_PADDING + extra;
}

void BButton::MakeDefault(bool state)
{
    defaultWanted = state;
    BWindow* window = Window();
    if (window == nullptr)
        return;
    BView* old = window->DefaultButton();
    if (state && old != this) {
        window->SetDefaultButton(this);
        // The former default button must be redrawn too, as it loses its accent colour and margin.
        if (old)
            old->Invalidate();
    } else if (!state && old == this) {
        window->SetDefaultButton(nullptr);
    }
    Invalidate();
}

bool BButton::IsDefault() const
{
    BWindow* window = Window();
    return window ? window->DefaultButton() == this : defaultWanted;
}
