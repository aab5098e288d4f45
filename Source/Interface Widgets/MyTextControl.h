#pragma once

// A labelled one-line text field that sizes itself to its label and text, keeps the
// user's selection when the program replaces the text, and greys itself when it cannot
// be edited.

#include "platform/interface/text/TextControl.h"

class MyTextControl : public BTextControl {
public:
    // Made off screen at dummy_rect, then sized to its label and initial text.
    MyTextControl(const char* name, const char* label, const char* initialText, BMessage* message,
        uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP, uint32 flags = B_WILL_DRAW | B_NAVIGABLE);

    void AttachedToWindow() override;
    void FrameResized(float newWidth, float newHeight) override;
    void ResizeToPreferred() override;
    void SetEnabled(bool enabled) override;
    void SetText(const char* text) override;
    void MakeEditable(bool editable);
    // Scrolls a right-aligned text that fits back to its start before sending.
    status_t Invoke(BMessage* message = nullptr) override;

protected:
    // The text rectangle reaches past the field so that the caret at either end stays in
    // view: by "WW" to the left of right-aligned text, by "W" to the right of left-aligned.
    void AdjustTextRect();
    void ScrollToStartWhenFits();
};
