#pragma once

// A radio button: one of the radio buttons that share a parent view is on at a time.
// Turning one on (by a click, Space or SetValue) turns its siblings off; a click or Space
// then invokes it, even when it was on already.

#include "platform/interface/controls/MarkControl.h"

class BRadioButton : public MarkControl {
public:
    BRadioButton(BRect frame, const char* name, const char* label, BMessage* message,
        uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP, uint32 flags = B_WILL_DRAW | B_NAVIGABLE);

    void SetValue(int32 value) override;

protected:
    void DrawMark(BRect frame, uint32 flags) override;
    void Toggle() override;
};
