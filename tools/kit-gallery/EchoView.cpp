/*
 * Keeps typed UTF-8 text in a string and shows its end in a framed field whose border tells
 * whether it has the focus. Changes to the text or the focus invalidate the view, and Draw works
 * from the current state.
 */
#include "EchoView.h"

#include "platform/app/AppDefs.h"
#include "platform/app/Message.h"
#include "platform/interface/Window.h"
#include "platform/server/WindowServer.h"

EchoView::EchoView(BRect frame)
    : BView(frame, "Echo View", B_FOLLOW_RIGHT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE)
{
    SetViewColor(255, 255, 255);
}

void EchoView::Draw(BRect updateRect)
{
    SetHighColor(IsFocus() ? ui_color(B_KEYBOARD_NAVIGATION_COLOR) : make_color(120, 120, 120));
    StrokeRect(Bounds());
    SetHighColor(0, 0, 0);
    SetFont(be_plain_font);
    font_height height;
    GetFontHeight(&height);
    BString shown(text.c_str());
    // Cutting at the beginning keeps the newest text in sight. Only the copy is shortened; the 8
    // leaves 4 pixels on each side.
    be_plain_font->TruncateString(&shown, B_TRUNCATE_BEGINNING, Bounds().Width() - 8);
    DrawString(shown.String(), BPoint(4, (Bounds().Height() + height.ascent) / 2));
}

void EchoView::MouseDown(BPoint where)
{
    MakeFocus(true);
}

void EchoView::KeyDown(const char* bytes, int32 numBytes)
{
    if (numBytes == 1 && bytes[0] == B_BACKSPACE) {
        // Drops the continuation bytes first and then the lead byte, so one backspace removes a
        // whole character, such as both bytes of "é".
        while (!text.empty() && ((unsigned char)text.back() & 0xc0) == 0x80)
            text.pop_back();
        if (!text.empty())
            text.pop_back();
    } else if (numBytes == 1 && (unsigned char)bytes[0] < ' ') {
        BView::KeyDown(bytes, numBytes);
        return;
    } else {
        text.append(bytes, (size_t)numBytes);
    }
    Invalidate();
}

void EchoView::MakeFocus(bool focus)
{
    // The base class goes first, so that the redraw sees the new focus state.
    BView::MakeFocus(focus);
    Invalidate();
}

void EchoView::MessageReceived(BMessage* message)
{
    if (message->what == B_COPY && Window())
        Window()->Server()->SetClipboardText(text);
    else
        BView::MessageReceived(message);
}
