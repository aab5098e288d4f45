/*
 * Keeps a control's value, label, enabled state and focus, and ties them to what is drawn and
 * sent. Setters store the new state before they invalidate, so the next drawing sees it. A key
 * press calls the virtual SetValue before Invoke, because Invoke puts the stored value into the
 * message.
 */
#include "platform/interface/controls/Control.h"

#include "platform/app/Message.h"
#include "platform/interface/Window.h"
#include "platform/interface/controls/ControlLook.h"

#include <cmath>

BControl::BControl(
    BRect frame, const char* name, const char* label, BMessage* message, uint32 resizingMode, uint32 flags)
    : BView(frame, name, resizingMode, flags)
{
    SetMessage(message);
    if (label)
        this->label = label;
    SetViewColor(ControlLook::PANEL);
    SetLowColor(ControlLook::PANEL);
    SetHighColor(ControlLook::TEXT);
}

BControl::~BControl() = default;

void BControl::AttachedToWindow()
{
    if (BView* parent = Parent()) {
        SetViewColor(parent->ViewColor());
        SetLowColor(parent->ViewColor());
    }
    if (!Messenger().IsValid())
        SetTarget(Window());
}

void BControl::WindowActivated(bool active)
{
    if (IsFocus())
        Invalidate();
}

void BControl::MakeFocus(bool focus)
{
    // Giving up the focus is let through, because SetEnabled clears enabled first and then calls
    // MakeFocus(false).
    if (focus && !enabled)
        return;
    BView::MakeFocus(focus);
    Invalidate();
}

void BControl::KeyDown(const char* bytes, int32 numBytes)
{
    if (numBytes == 1 && (bytes[0] == B_SPACE || bytes[0] == B_ENTER)) {
        if (enabled) {
            // Any value but 0 counts as on, so 5 turns to 0 and 0 to 1.
            SetValue(value ? B_CONTROL_OFF : B_CONTROL_ON);
            Invoke();
        }
        return;
    }
    BView::KeyDown(bytes, numBytes);
}

void BControl::GetPreferredSize(float* width, float* height)
{
    if (width)
        *width = label ? std::ceil(StringWidth(label->c_str())) : 0;
    if (height)
        *height = ControlLook::LineHeight(this);
}

void BControl::SetLabel(const char* newLabel)
{
    if (newLabel)
        label = newLabel;
    else
        label.reset();
    Invalidate();
}

void BControl::SetValue(int32 newValue)
{
    if (newValue == value)
        return;
    value = newValue;
    Invalidate();
}

void BControl::SetEnabled(bool on)
{
    if (on == enabled)
        return;
    enabled = on;
    if (!on) {
        // The flag must be read before it is cleared below. A second SetEnabled(false) returns
        // early above; otherwise it would store false here.
        navigableWhenEnabled = Flags() & B_NAVIGABLE;
        if (IsFocus())
            MakeFocus(false);
        SetFlags(Flags() & ~B_NAVIGABLE);
        tracking = false;
    } else if (navigableWhenEnabled) {
        SetFlags(Flags() | B_NAVIGABLE);
    }
    Invalidate();
}

status_t BControl::Invoke(BMessage* message)
{
    // The value is added to a copy, so repeated calls do not pile up "be:value" items in the
    // control's own message.
    BMessage copy;
    if (!StampedCopy(message, this, &copy))
        return B_BAD_VALUE;
    copy.AddInt32("be:value", value);
    return BInvoker::Invoke(&copy);
}

bool BControl::ShowsFocus() const
{
    return enabled && ControlLook::ShowsFocus(this);
}

uint32 BControl::LookFlags() const
{
    uint32 flags = 0;
    if (!enabled)
        flags |= ControlLook::DISABLED;
    if (ShowsFocus())
        flags |= ControlLook::FOCUSED;
    if (value != B_CONTROL_OFF)
        flags |= ControlLook::MARKED;
    return flags;
}
