#pragma once

// A check box: a click or Space turns its value over between B_CONTROL_OFF and
// B_CONTROL_ON, then invokes it.

#include "platform/interface/controls/MarkControl.h"

class BCheckBox : public MarkControl {
public:
    BCheckBox(BRect frame, const char* name, const char* label, BMessage* message,
        uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP, uint32 flags = B_WILL_DRAW | B_NAVIGABLE);

protected:
    void DrawMark(BRect frame, uint32 flags) override;
    void Toggle() override;
};
