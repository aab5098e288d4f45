/*
 * Holds the text, its selection and its settings, and makes the edits. Program edits (SetText,
 * Insert, Delete) and user edits (ReplaceSelection) both reach the string through the virtual
 * hooks InsertText and DeleteText, which change the text and lay it out but leave the selection
 * alone. The caller must therefore put the selection right afterwards through SetSelection, which
 * keeps the ordered range in step with the anchor and caret. Only the user's path applies the byte
 * limit and the refused characters.
 */
#include "platform/interface/text/TextView.h"

#include "platform/interface/controls/ControlLook.h"
#include "platform/interface/text/Utf8.h"

#include <algorithm>
#include <cstring>

BTextView::BTextView(BRect frame, const char* name, BRect textRect, uint32 resizingMode, uint32 flags)
    : BTextView(frame, name, textRect, nullptr, nullptr, resizingMode, flags)
{
}

BTextView::BTextView(BRect frame, const char* name, BRect textRect, const BFont* font, const rgb_color* color,
    uint32 resizingMode, uint32 flags)
    : BView(frame, name, resizingMode, flags | B_WILL_DRAW)
    , textRect(textRect)
    , textColor(color ? *color : ControlLook::TEXT)
{
    SetViewColor(ControlLook::FIELD);
    if (font)
        SetFont(font);
    LayOut();
}

BTextView::~BTextView() = default;

void BTextView::AttachedToWindow()
{
    LayOut();
}

void BTextView::SetText(const char* newText)
{
    SetText(newText, newText ? (int32)std::strlen(newText) : 0);
}

void BTextView::SetText(const char* newText, int32 length)
{
    if (!text.empty())
        DeleteText(0, TextLength());
    std::string valid = utf8::Valid(newText, length);
    if (!valid.empty())
        InsertText(valid.c_str(), (int32)valid.size(), 0);
    // The hooks left the old offsets in place, and they may lie past the end of the new text, so
    // the selection is reset before the redraw.
    SetSelection(0, 0);
    ScrollTo(0, 0);
    Invalidate();
}

void BTextView::Insert(const char* newText)
{
    Insert(newText, newText ? (int32)std::strlen(newText) : 0);
}

void BTextView::Insert(const char* newText, int32 length)
{
    Insert(selStart, newText, length);
}

void BTextView::Insert(int32 offset, const char* newText, int32 length)
{
    std::string valid = utf8::Valid(newText, length);
    if (valid.empty())
        return;
    offset = utf8::CharStart(text, offset);
    int32 before = TextLength();
    InsertText(valid.c_str(), (int32)valid.size(), offset);
    // The selection keeps its characters: what goes in at or before an end moves it along.
    int32 grown = TextLength() - before;
    // The growth is measured, not taken from the length passed in, because an overriding hook may
    // insert something else. With the caret at 2, inserting two bytes at 2 moves it to 4, while
    // inserting them at 3 leaves it at 2.
    auto shift = [&](int32 at) { return at >= offset ? at + grown : at; };
    SetSelection(shift(anchor), shift(caret));
    Invalidate();
}

void BTextView::Delete()
{
    Delete(selStart, selEnd);
}

void BTextView::Delete(int32 start, int32 end)
{
    start = utf8::CharStart(text, start);
    end = utf8::CharStart(text, end);
    if (start > end)
        std::swap(start, end);
    if (start == end)
        return;
    DeleteText(start, end);
    // Offsets behind the gap move back by its size and those inside it fall to its start. Deleting
    // 2 to 5 takes 7 to 4, 4 to 2, and leaves 1 alone.
    auto shift = [&](int32 at) { return at <= start ? at : std::max(start, at - (end - start)); };
    SetSelection(shift(anchor), shift(caret));
    Invalidate();
}

// The hooks lay the text out again at once, so that the lines always match the text.
void BTextView::InsertText(const char* newText, int32 length, int32 offset)
{
    if (newText == nullptr || length <= 0)
        return;
    offset = utf8::CharStart(text, offset);
    text.insert((size_t)offset, newText, (size_t)length);
    LayOut();
}

void BTextView::DeleteText(int32 fromOffset, int32 toOffset)
{
    fromOffset = std::clamp(fromOffset, 0, TextLength());
    // The lower bound is the start already clamped, so a reversed range erases nothing.
    toOffset = std::clamp(toOffset, fromOffset, TextLength());
    text.erase((size_t)fromOffset, (size_t)(toOffset - fromOffset));
    LayOut();
}

void BTextView::GetText(int32 offset, int32 length, char* buffer) const
{
    if (buffer == nullptr)
        return;
    offset = std::clamp(offset, 0, TextLength());
    // The copy is cut to what the text holds after the offset. The buffer needs room for one byte
    // more than the length asked for, because of the closing zero.
    length = std::clamp(length, 0, TextLength() - offset);
    std::memcpy(buffer, text.data() + offset, (size_t)length);
    buffer[length] = '\0';
}

char BTextView::ByteAt(int32 offset) const
{
    return offset >= 0 && offset < TextLength() ? text[(size_t)offset] : '\0';
}

void BTextView::SetFontAndColor(const BFont* font, uint32 mode, const rgb_color* color)
{
    if (font)
        SetFont(font, mode);
    if (color)
        textColor = *color;
    Changed();
}

void BTextView::GetFontAndColor(BFont* font, rgb_color* color) const
{
    if (font)
        GetFont(font);
    if (color)
        *color = textColor;
}

void BTextView::SetTextRect(BRect rect)
{
    textRect = rect;
    Changed();
}

void BTextView::MakeSelectable(bool makeSelectable)
{
    selectable = makeSelectable;
    if (!selectable)
        SetSelection(caret, caret);
    Invalidate();
}

void BTextView::MakeEditable(bool makeEditable)
{
    editable = makeEditable;
    Invalidate();
}

void BTextView::SetWordWrap(bool wrap)
{
    wordWrap = wrap;
    Changed();
}

void BTextView::SetMaxBytes(int32 max)
{
    maxBytes = std::max(0, max);
}

void BTextView::DisallowChar(uint32 character)
{
    disallowed.insert(character);
}

void BTextView::AllowChar(uint32 character)
{
    disallowed.erase(character);
}

void BTextView::SetAlignment(alignment flag)
{
    textAlignment = flag;
    Changed();
}

bool BTextView::IsAllowed(const char* character, int32 length) const
{
    if (length <= 0)
        return false;
    std::string one(character, (size_t)length);
    if (disallowed.count(utf8::CodePoint(one, 0)))
        return false;
    // For a single byte the code point was already the byte itself. The two-byte character U+00E9
    // is stored as C3 A9, so disallowing either 0xE9 or 0xC3 refuses it.
    return length == 1 || !disallowed.count((uint8)character[0]);
}

void BTextView::ReplaceSelection(const char* newText, int32 length)
{
    std::string valid = utf8::Valid(newText, length);
    std::string kept;
    // The selected bytes count as free because they are about to go: with a limit of 10, 9 bytes
    // of text and 3 of them selected, 4 may go in. The result is negative when the text is already
    // over the limit, and then nothing fits.
    int32 room = maxBytes - (TextLength() - (selEnd - selStart));
    for (int32 at = 0; at < (int32)valid.size();) {
        int32 next = utf8::Next(valid, at);
        if (IsAllowed(valid.c_str() + at, next - at)) {
            // Stops at the first character that does not fit, so a character is never split and no
            // later, shorter one slips in after a gap.
            if ((int32)kept.size() + (next - at) > room)
                break;
            kept.append(valid, (size_t)at, (size_t)(next - at));
        }
        at = next;
    }
    // An empty replacement still goes on when something is selected, which is how Cut, Clear and
    // DeleteBackward remove text.
    if (kept.empty() && selStart == selEnd)
        return;
    // Must cover both hook calls, since overriding hooks ask IsUserEdit to tell typing from
    // changes made by the program.
    userEdit = true;
    int32 start = selStart;
    if (selStart != selEnd)
        DeleteText(selStart, selEnd);
    // A derived class may change what goes in: the caret goes after what did.
    int32 before = TextLength();
    if (!kept.empty())
        InsertText(kept.c_str(), (int32)kept.size(), start);
    userEdit = false;
    int32 end = utf8::CharStart(text, start + (TextLength() - before));
    goalX = -1;
    SetSelection(end, end);
    Invalidate();
    ScrollToOffset(end);
}

void BTextView::SetSelection(int32 newAnchor, int32 newCaret)
{
    anchor = utf8::CharStart(text, newAnchor);
    caret = utf8::CharStart(text, newCaret);
    int32 start = std::min(anchor, caret), end = std::max(anchor, caret);
    // Redrawing the whole view here also wipes the caret from its old place; InvalidateCaret below
    // covers only the new one.
    if (start != selStart || end != selEnd)
        Invalidate();
    selStart = start;
    selEnd = end;
    caretOn = true;
    InvalidateCaret();
}

void BTextView::Select(int32 start, int32 end)
{
    // Without selecting, a plain caret position is still accepted.
    if (!selectable && start != end)
        return;
    if (start > end)
        std::swap(start, end);
    goalX = -1;
    SetSelection(start, end);
}

void BTextView::GetSelection(int32* start, int32* end) const
{
    if (start)
        *start = selStart;
    if (end)
        *end = selEnd;
}

void BTextView::SelectAll()
{
    Select(0, TextLength());
}

void BTextView::Changed()
{
    LayOut();
    Invalidate();
}
