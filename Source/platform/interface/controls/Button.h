#pragma once

// A push button. A click (press and release inside), Space, or Enter when it is the
// window's default button invokes it; its value is B_CONTROL_ON while it is held down.
// The default button is drawn in the accent colour inside a margin of DEFAULT_MARGIN
// pixels, and its preferred size is larger by twice that margin.

#include "platform/interface/controls/Control.h"

class BButton : public BControl {
public:
    static constexpr float DEFAULT_MARGIN = 3;

    BButton(BRect frame, const char* name, const char* label, BMessage* message,
        uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP, uint32 flags = B_WILL_DRAW | B_NAVIGABLE);

    void Draw(BRect updateRect) override;
    void MouseDown(BPoint where) override;
    void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
    void MouseUp(BPoint where) override;
    void KeyDown(const char* bytes, int32 numBytes) override;
    // Makes a default button asked for before the button was in a window the window's.
    void AttachedToWindow() override;
    // The label with a margin around it, and the default margin when the button is default.
    void GetPreferredSize(float* width, float* height) override;

    // Makes the button its window's default button (the one Enter presses), or stops it.
    virtual void MakeDefault(bool state);
    bool IsDefault() const;

private:
    bool defaultWanted = false;
};
