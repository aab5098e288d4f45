/*
 * A one-line text view that reports to its BTextControl. Enter goes straight to the control, while
 * other keys run through the base class, whose edits come back through the overridden insert and
 * delete hooks. A focus change is reported once, by comparing the view's state with a remembered
 * one.
 */
#include "platform/interface/text/TextControlInput.h"

#include "platform/app/AppDefs.h"
#include "platform/app/Message.h"
#include "platform/interface/Window.h"
#include "platform/interface/text/TextControl.h"

#include <string>

TextControlInput::TextControlInput(BRect frame, BTextControl* control, uint32 flags)
    : BTextView(frame, "_input_", frame.OffsetToCopy(0, 0).InsetByCopy(2, 1), B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP,
        flags | B_WILL_DRAW | B_FRAME_EVENTS | B_PULSE_NEEDED)
    , control(control)
{
    SetWordWrap(false);
}

void TextControlInput::KeyDown(const char* bytes, int32 numBytes)
{
    if (numBytes == 1 && bytes[0] == B_ENTER) {
        control->EnterPressed();
        return;
    }
    BTextView::KeyDown(bytes, numBytes);
}

void TextControlInput::MakeFocus(bool focus)
{
    if (focus && !control->IsEnabled())
        return;
    BTextView::MakeFocus(focus);
    // The window takes the focus away before it tells the view, so the view keeps its own
    // note of whether it had it.
    bool now = IsFocus();
    if (now == hasFocus)
        return;
    hasFocus = now;
    BMessage* message = Window() ? Window()->CurrentMessage() : nullptr;
    if (now && !(message && message->what == B_MOUSE_DOWN))
        SelectAll();
    control->FieldFocusChanged(now);
}

void TextControlInput::DetachedFromWindow()
{
    hasFocus = false;
}

void TextControlInput::InsertText(const char* text, int32 length, int32 offset)
{
    // Each break is swapped for one space, so the length stays the same: a, CR, LF, b goes in as
    // four bytes with two spaces.
    std::string line(text, (size_t)length);
    for (char& c : line)
        if (c == '\n' || c == '\r')
            c = ' ';
    BTextView::InsertText(line.c_str(), (int32)line.size(), offset);
    // Replacing a selection reports twice, first from DeleteText and then from here, while SetText
    // called by the program reports nothing.
    if (IsUserEdit())
        control->UserEdited();
}

void TextControlInput::DeleteText(int32 fromOffset, int32 toOffset)
{
    BTextView::DeleteText(fromOffset, toOffset);
    if (IsUserEdit())
        control->UserEdited();
}
