#pragma once

// The text view inside a BTextControl: one line, Enter sends the control's message, line
// breaks that come in (pasted text) become spaces, and every change the user makes and
// every loss of the focus is told to the control.

#include "platform/interface/text/TextView.h"

class BTextControl;

class TextControlInput : public BTextView {
public:
    TextControlInput(BRect frame, BTextControl* control, uint32 flags);

    void KeyDown(const char* bytes, int32 numBytes) override;
    // Taking the focus from the keyboard selects the whole text; a click places the caret.
    void MakeFocus(bool focus = true) override;
    void DetachedFromWindow() override;

protected:
    void InsertText(const char* text, int32 length, int32 offset) override;
    void DeleteText(int32 fromOffset, int32 toOffset) override;

private:
    BTextControl* control;
    bool hasFocus = false;
};
