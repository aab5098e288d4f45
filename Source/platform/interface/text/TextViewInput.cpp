/*
 * Turns keys, mouse presses and clipboard commands into caret moves and edits. Keys that move the
 * caret get their target from CaretMove and apply it through MoveCaret, while typing, deleting and
 * pasting end in ReplaceSelection, which filters the text and calls the hooks. A mouse press fixes
 * a starting range and a tracking mode, and later pointer events extend the selection from that
 * range until the button is released. Modifiers and click counts are read from the message the
 * window is handling, so they hold only during its dispatch.
 */
#include "platform/interface/text/TextView.h"

#include "platform/app/AppDefs.h"
#include "platform/app/Message.h"
#include "platform/interface/Window.h"
#include "platform/interface/text/Utf8.h"
#include "platform/server/WindowServer.h"

#include <glib.h>

#include <algorithm>
#include <cctype>

namespace {

uint32 CurrentModifiers(BWindow* window)
{
    int32 modifiers = 0;
    if (window && window->CurrentMessage())
        window->CurrentMessage()->FindInt32("modifiers", &modifiers);
    return (uint32)modifiers;
}

int32 CurrentClicks(BWindow* window)
{
    // Without a current message the press counts as a single click.
    int32 clicks = 1;
    if (window && window->CurrentMessage())
        window->CurrentMessage()->FindInt32("clicks", &clicks);
    return clicks;
}

bool IsWordCharacter(uint32 code)
{
    return code == '_' || g_unichar_isalnum((gunichar)code);
}

} // namespace

void BTextView::KeyDown(const char* bytes, int32 numBytes)
{
    if (bytes == nullptr || numBytes <= 0)
        return;
    uint32 modifiers = CurrentModifiers(Window());
    // With the command key, letters are the edit commands; the moving keys move by words
    // and to the ends of the text.
    if ((modifiers & B_COMMAND_KEY) && !(numBytes == 1 && (uint8)bytes[0] < 0x20)) {
        // A character of several bytes becomes 0 here and so goes to BView, as does a letter that
        // is no edit command.
        switch (numBytes == 1 ? std::tolower((uint8)bytes[0]) : 0) {
        case 'x':
            Cut();
            return;
        case 'c':
            Copy();
            return;
        case 'v':
            Paste();
            return;
        case 'a':
            SelectAll();
            return;
        default:
            BView::KeyDown(bytes, numBytes);
            return;
        }
    }
    char key = numBytes == 1 ? bytes[0] : 0;
    switch (key) {
    case B_BACKSPACE:
    case B_DELETE:
        if (editable)
            DeleteBackward(key == B_DELETE);
        return;
    case B_LEFT_ARROW:
    case B_RIGHT_ARROW:
    case B_UP_ARROW:
    case B_DOWN_ARROW:
    case B_HOME:
    case B_END:
    case B_PAGE_UP:
    case B_PAGE_DOWN:
        if (selectable || editable) {
            // Up and down keep the caret's x over short lines.
            bool vertical = key == B_UP_ARROW || key == B_DOWN_ARROW || key == B_PAGE_UP || key == B_PAGE_DOWN;
            float keptX = goalX >= 0 ? goalX : PointAt(caret).x;
            MoveCaret(CaretMove(key, modifiers), (modifiers & B_SHIFT_KEY) && selectable);
            goalX = vertical ? keptX : -1;
        }
        return;
    case B_ENTER:
        if (editable)
            ReplaceSelection("\n", 1);
        return;
    case B_TAB:
        // Tab is not typed into the text; it is left to BView's own key handling.
        BView::KeyDown(bytes, numBytes);
        return;
    default:
        break;
    }
    // Other control characters and function keys type nothing.
    if (numBytes == 1 && ((uint8)key < 0x20 || key == 0x7f))
        return;
    // Checked before ReplaceSelection, which would otherwise delete the selection even though the
    // typed character is refused.
    if (editable && IsAllowed(bytes, numBytes))
        ReplaceSelection(bytes, numBytes);
}

// Where the caret goes for a key: by characters, or by words with the command key;
// up and down by lines, keeping the caret's x; home and end to the ends of the line, or of
// the text with the command key.
int32 BTextView::CaretMove(char key, uint32 modifiers) const
{
    bool command = modifiers & B_COMMAND_KEY;
    bool extend = modifiers & B_SHIFT_KEY;
    switch (key) {
    case B_LEFT_ARROW:
        // Without Shift, an arrow first collapses the selection to the end it points to, instead
        // of moving on from the caret.
        if (selStart != selEnd && !extend)
            return selStart;
        return command ? WordBoundary(caret, false) : utf8::Previous(text, caret);
    case B_RIGHT_ARROW:
        if (selStart != selEnd && !extend)
            return selEnd;
        return command ? WordBoundary(caret, true) : utf8::Next(text, caret);
    case B_HOME:
        return command ? 0 : OffsetAt(LineAt(caret));
    case B_END:
        return command ? TextLength() : VisibleLineEnd(LineAt(caret));
    default:
        break;
    }
    int32 line = LineAt(caret);
    // A page is one line less than the whole lines that fit, and at least one: a height of 200
    // with a spacing of 16 gives 12 lines, so a step of 11.
    int32 step
        = key == B_UP_ARROW || key == B_DOWN_ARROW ? 1 : std::max(1, (int32)(Bounds().Height() / LineSpacing()) - 1);
    int32 target = line + (key == B_UP_ARROW || key == B_PAGE_UP ? -step : step);
    // Moving past the first or last line goes to the very start or end of the text, even from
    // within that line.
    if (target < 0)
        return 0;
    if (target >= CountLines())
        return TextLength();
    float x = goalX >= 0 ? goalX : PointAt(caret).x;
    // The point lies one unit below the line's top, so that it falls inside the target line and
    // not on its edge.
    return OffsetAt(BPoint(x, lines[(size_t)target].top + 1));
}

void BTextView::MoveCaret(int32 offset, bool extend)
{
    SetSelection(extend ? anchor : offset, offset);
    ScrollToOffset(offset);
}

int32 BTextView::WordBoundary(int32 offset, bool forward) const
{
    auto isWord = [this](int32 at) { return IsWordCharacter(utf8::CodePoint(text, at)); };
    // Skips what separates words first and then the word itself, so going forward stops at a
    // word's end and going back at a word's start. In "foo, bar", forward from 3 gives 8 and
    // backward from 5 gives 0.
    if (forward) {
        while (offset < TextLength() && !isWord(offset))
            offset = utf8::Next(text, offset);
        while (offset < TextLength() && isWord(offset))
            offset = utf8::Next(text, offset);
        return offset;
    }
    while (offset > 0 && !isWord(utf8::Previous(text, offset)))
        offset = utf8::Previous(text, offset);
    while (offset > 0 && isWord(utf8::Previous(text, offset)))
        offset = utf8::Previous(text, offset);
    return offset;
}

void BTextView::FindWord(int32 offset, int32* start, int32* end)
{
    offset = utf8::CharStart(text, offset);
    int32 from = offset, to = offset;
    if (offset < TextLength()) {
        bool word = IsWordCharacter(utf8::CodePoint(text, offset));
        // A line feed never joins a run, so a word or a stretch of spaces stays within its
        // paragraph. In "foo, bar", offset 3 gives the range 3 to 5. At the end of the text the
        // range is empty.
        auto same
            = [&](int32 at) { return IsWordCharacter(utf8::CodePoint(text, at)) == word && text[(size_t)at] != '\n'; };
        while (from > 0 && same(utf8::Previous(text, from)))
            from = utf8::Previous(text, from);
        while (to < TextLength() && same(to))
            to = utf8::Next(text, to);
    }
    if (start)
        *start = from;
    if (end)
        *end = to;
}

void BTextView::DeleteBackward(bool forward)
{
    // With no selection, the neighbouring character is selected first, so that one path removes
    // both. At the edge of the text there is no neighbour and nothing happens.
    if (selStart == selEnd) {
        int32 other = forward ? utf8::Next(text, caret) : utf8::Previous(text, caret);
        if (other == caret)
            return;
        SetSelection(std::min(other, caret), std::max(other, caret));
    }
    ReplaceSelection("", 0);
}

void BTextView::Cut()
{
    if (!editable) {
        Copy();
        return;
    }
    // Copying must come first, since the replacement empties the selection that Copy reads.
    Copy();
    if (selStart != selEnd)
        ReplaceSelection("", 0);
}

void BTextView::Copy()
{
    // An empty selection leaves the clipboard as it was.
    if (selStart == selEnd || Window() == nullptr)
        return;
    Window()->Server()->SetClipboardText(text.substr((size_t)selStart, (size_t)(selEnd - selStart)));
}

void BTextView::Paste()
{
    if (!editable || Window() == nullptr)
        return;
    std::string pasted = Window()->Server()->ClipboardText();
    // Clipboard text gets the same treatment as typing: invalid UTF-8 is replaced, refused
    // characters are dropped and the byte limit holds.
    ReplaceSelection(pasted.c_str(), (int32)pasted.size());
}

void BTextView::Clear()
{
    if (editable && selStart != selEnd)
        ReplaceSelection("", 0);
}

void BTextView::MessageReceived(BMessage* message)
{
    switch (message->what) {
    case B_CUT:
        Cut();
        break;
    case B_COPY:
        Copy();
        break;
    case B_PASTE:
        Paste();
        break;
    case B_SELECT_ALL:
        SelectAll();
        break;
    default:
        BView::MessageReceived(message);
        break;
    }
}

// A press places the caret; with Shift it moves the selection's end; a double click
// selects a word and a triple click a line. Dragging then extends the selection, by
// words after a double click.
void BTextView::MouseDown(BPoint where)
{
    if (!selectable && !editable)
        return;
    // The focus is taken before the selection is set, because an override of MakeFocus may change
    // the selection, and the press must have the last word.
    if (!IsFocus())
        MakeFocus(true);
    int32 offset = OffsetAt(where);
    int32 clicks = CurrentClicks(Window());
    goalX = -1;
    if (clicks == 2) {
        FindWord(offset, &trackStart, &trackEnd);
        tracking = Tracking::WORDS;
        SetSelection(trackStart, trackEnd);
    } else if (clicks >= 3) {
        int32 line = LineAt(offset);
        trackStart = OffsetAt(line);
        // Ends at the start of the next line, so a closing line feed is included; the last line
        // has no next one and runs to the end of the text.
        trackEnd = line + 1 < CountLines() ? OffsetAt(line + 1) : TextLength();
        tracking = Tracking::NONE;
        SetSelection(trackStart, trackEnd);
        return;
    } else {
        tracking = Tracking::CHARACTERS;
        bool extend = CurrentModifiers(Window()) & B_SHIFT_KEY;
        // The range a drag pivots on. With the anchor at 4, a Shift press at 9 selects 4 to 9, and
        // dragging on to 2 then selects 2 to 4.
        trackStart = trackEnd = extend ? anchor : offset;
        SetSelection(trackStart, offset);
    }
    if (!selectable) {
        tracking = Tracking::NONE;
        return;
    }
    // Keeps pointer events coming while the drag is outside the view, so that MouseUp can end the
    // tracking.
    SetMouseEventMask(B_POINTER_EVENTS, B_LOCK_WINDOW_FOCUS);
}

void BTextView::MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage)
{
    if (tracking != Tracking::NONE)
        TrackTo(where);
}

void BTextView::MouseUp(BPoint where)
{
    // The last position is applied while the mode is still set, since TrackTo reads it to choose
    // between words and characters.
    if (tracking != Tracking::NONE)
        TrackTo(where);
    tracking = Tracking::NONE;
}

void BTextView::TrackTo(BPoint where)
{
    int32 offset = OffsetAt(where);
    if (tracking == Tracking::WORDS) {
        int32 wordStart = 0, wordEnd = 0;
        FindWord(offset, &wordStart, &wordEnd);
        // Dragging back anchors at the far end of the first word, so that it stays selected. After
        // a double click on 10 to 15, reaching a word at 5 to 9 selects 5 to 15, and reaching one
        // at 16 to 20 selects 10 to 20.
        if (offset < trackStart)
            SetSelection(trackEnd, wordStart);
        else
            SetSelection(trackStart, std::max(trackEnd, wordEnd));
    } else {
        SetSelection(trackStart, offset);
    }
    ScrollToOffset(caret);
}
