#pragma once

// A view that the user works to set a value: it has a label, an int32 value, an enabled
// state, and a message that Invoke sends to its target (the window it is in, unless it
// was given another). Derived controls call the virtual SetValue for every change the
// user makes and Invoke when the change is complete, so that a program's own control can
// follow each step and act on the end of it.
//
// A disabled control ignores the mouse and the keyboard, gives up the focus and is left
// out of keyboard navigation until it is enabled again.

#include "platform/app/Invoker.h"
#include "platform/interface/View.h"

#include <optional>
#include <string>

enum : int32 {
    B_CONTROL_OFF = 0,
    B_CONTROL_ON = 1,
};

class BControl : public BView, public BInvoker {
public:
    // Takes over the message (null for none); the label may be null.
    BControl(BRect frame, const char* name, const char* label, BMessage* message, uint32 resizingMode, uint32 flags);
    ~BControl() override;

    // Takes the parent's view colour and, without a target of its own, aims at the window.
    void AttachedToWindow() override;
    // The focus look shows only in the active window.
    void WindowActivated(bool active) override;
    // A disabled control does not take the focus.
    void MakeFocus(bool focus = true) override;
    // Space (and Enter) turn the value over and invoke.
    void KeyDown(const char* bytes, int32 numBytes) override;
    // The label's width and a line of the font.
    void GetPreferredSize(float* width, float* height) override;

    // The label; null when there is none. Redraws.
    virtual void SetLabel(const char* label);
    const char* Label() const { return label ? label->c_str() : nullptr; }
    // Redraws when the value changes.
    virtual void SetValue(int32 value);
    int32 Value() const { return value; }
    virtual void SetEnabled(bool enabled);
    bool IsEnabled() const { return enabled; }

    // Sends a copy of the message with "when" (int64, system time), "source" (pointer to
    // this control) and "be:value" (int32, the value) added.
    status_t Invoke(BMessage* message = nullptr) override;

protected:
    // Set while the control follows a press of the mouse.
    bool IsTracking() const { return tracking; }
    void SetTracking(bool state) { tracking = state; }
    // Changes the value without drawing.
    void SetValueNoUpdate(int32 newValue) { value = newValue; }
    // Whether to draw the focus look: focused, enabled and in the active window.
    bool ShowsFocus() const;
    // The ControlLook flags for the control's state, for the helpers there.
    uint32 LookFlags() const;

private:
    std::optional<std::string> label;
    int32 value = B_CONTROL_OFF;
    bool enabled = true;
    bool tracking = false;
    // Whether the control was navigable before it was disabled.
    bool navigableWhenEnabled = false;
};
