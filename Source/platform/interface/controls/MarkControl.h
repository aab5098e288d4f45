#pragma once

// What check boxes and radio buttons share: a small mark at the left, the label right of
// it, and a click that takes effect when the mouse is released over the control. Space
// does what a click does. Derived classes draw the mark and say what a click does.

#include "platform/interface/controls/Control.h"

class MarkControl : public BControl {
public:
    MarkControl(BRect frame, const char* name, const char* label, BMessage* message, uint32 resizingMode, uint32 flags);

    void Draw(BRect updateRect) override;
    void MouseDown(BPoint where) override;
    void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
    void MouseUp(BPoint where) override;
    void KeyDown(const char* bytes, int32 numBytes) override;
    // The mark, the gap and the label, a line high.
    void GetPreferredSize(float* width, float* height) override;

protected:
    // Where the mark is drawn: a square as high as the font's letters, vertically centred.
    BRect MarkFrame() const;
    // Draws the mark in the frame; flags are ControlLook's, PRESSED while the mouse holds it.
    virtual void DrawMark(BRect frame, uint32 flags) = 0;
    // What a click or Space does to the value, before the control invokes.
    virtual void Toggle() = 0;

private:
    void Activate();

    bool pressed = false;
};
