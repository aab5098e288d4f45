#pragma once

// A push button made off screen that sizes itself to its label, with room for the default
// button's ring when it is its window's default.

#include "platform/interface/controls/Button.h"

class BLooper;

class MyButton : public BButton {
public:
    // A new message of the code; when target is not null the button is aimed at it.
    MyButton(const char* name, const char* label, uint32 what, BLooper* target,
        uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP, uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
    // Takes over the message.
    MyButton(const char* name, const char* label, BMessage* message, uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
        uint32 flags = B_WILL_DRAW | B_NAVIGABLE);

    void GetPreferredSize(float* width, float* height) override;
};
