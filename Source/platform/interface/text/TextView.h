#pragma once

// An editable, selectable text in one font and colour: a caret and a selection moved with
// the mouse and the keyboard, cut, copy and paste through the system clipboard, word wrap
// within a text rectangle, and alignment. The text is UTF-8 throughout: offsets are byte
// offsets, and the caret, the selection and every edit stay on character boundaries.
//
// Every change of the text passes through the hooks InsertText and DeleteText, so that a
// derived class sees each one.

#include "platform/interface/View.h"

#include <set>
#include <string>
#include <vector>

class BTextView : public BView {
public:
    // The text rectangle is in the view's coordinates: the text is laid out inside it,
    // wrapped at its width when word wrap is on.
    BTextView(BRect frame, const char* name, BRect textRect, uint32 resizingMode, uint32 flags);
    BTextView(BRect frame, const char* name, BRect textRect, const BFont* font, const rgb_color* color,
        uint32 resizingMode, uint32 flags);
    ~BTextView() override;

    void AttachedToWindow() override;
    void Draw(BRect updateRect) override;
    void MouseDown(BPoint where) override;
    void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
    void MouseUp(BPoint where) override;
    void KeyDown(const char* bytes, int32 numBytes) override;
    void MakeFocus(bool focus = true) override;
    void Pulse() override;
    void FrameResized(float newWidth, float newHeight) override;
    void WindowActivated(bool active) override;
    // B_CUT, B_COPY, B_PASTE and B_SELECT_ALL, as menu items send them to the focus.
    void MessageReceived(BMessage* message) override;

    // The text. Bytes that are not UTF-8 become U+FFFD.
    void SetText(const char* text);
    void SetText(const char* text, int32 length);
    // At the caret (replacing nothing), or at an offset.
    void Insert(const char* text);
    void Insert(const char* text, int32 length);
    void Insert(int32 offset, const char* text, int32 length);
    // The selection, or a range.
    void Delete();
    void Delete(int32 start, int32 end);
    const char* Text() const { return text.c_str(); }
    int32 TextLength() const { return (int32)text.size(); }
    void GetText(int32 offset, int32 length, char* buffer) const;
    // 0 outside the text.
    char ByteAt(int32 offset) const;

    // The clipboard is the system's, through the window server.
    virtual void Cut();
    virtual void Copy();
    virtual void Paste();
    virtual void Clear();
    virtual void SelectAll();
    // Offsets are moved onto character boundaries and into the text.
    virtual void Select(int32 start, int32 end);
    void GetSelection(int32* start, int32* end) const;

    // The one font and colour of the whole text; a null font or colour keeps the old one.
    void SetFontAndColor(const BFont* font, uint32 mode = B_FONT_ALL, const rgb_color* color = nullptr);
    void GetFontAndColor(BFont* font, rgb_color* color) const;

    // Lines as laid out now: a line ends at a line feed or where word wrap breaks it.
    int32 CountLines() const { return (int32)lines.size(); }
    int32 CurrentLine() const { return LineAt(selEnd); }
    void GoToLine(int32 index);
    int32 LineAt(int32 offset) const;
    int32 LineAt(BPoint point) const;
    // The top of the caret's place at an offset, and the height of its line.
    BPoint PointAt(int32 offset, float* height = nullptr) const;
    // The character boundary nearest to a point; the start of a line.
    int32 OffsetAt(BPoint point) const;
    int32 OffsetAt(int32 line) const;
    // The word around an offset: letters and digits, or a run of anything else.
    virtual void FindWord(int32 offset, int32* start, int32* end);
    float LineWidth(int32 lineNumber = 0) const;
    float LineHeight(int32 lineNumber = 0) const;
    // From the top of one line to the bottom of another.
    float TextHeight(int32 startLine, int32 endLine) const;
    void ScrollToOffset(int32 offset);
    void ScrollToSelection();

    void SetTextRect(BRect rect);
    BRect TextRect() const { return textRect; }
    void MakeSelectable(bool selectable = true);
    bool IsSelectable() const { return selectable; }
    void MakeEditable(bool editable = true);
    bool IsEditable() const { return editable; }
    void SetWordWrap(bool wrap);
    bool DoesWordWrap() const { return wordWrap; }
    // Typing and pasting stop at this many bytes; a smaller limit does not cut the text.
    void SetMaxBytes(int32 max);
    int32 MaxBytes() const { return maxBytes; }
    // A character is refused when its code point was disallowed or, for a character of
    // several bytes, when its first byte was: so disallowing the bytes 0x80 to 0xff refuses
    // every character outside ASCII.
    void DisallowChar(uint32 character);
    void AllowChar(uint32 character);
    void SetAlignment(alignment flag);
    alignment Alignment() const { return textAlignment; }

protected:
    // Every change of the text comes here; a derived class may change what is inserted
    // and pass it on. The text is valid UTF-8 and the offsets are character boundaries.
    virtual void InsertText(const char* text, int32 length, int32 offset);
    virtual void DeleteText(int32 fromOffset, int32 toOffset);

    // Whether a character typed or pasted may go in.
    bool IsAllowed(const char* character, int32 length) const;
    // Replaces the selection with text as the user does: refused characters are dropped,
    // the byte limit is kept, and the caret goes after the new text.
    void ReplaceSelection(const char* text, int32 length);
    // Set while the user, rather than the program, changes the text.
    bool IsUserEdit() const { return userEdit; }

private:
    struct Line {
        int32 start;
        float top;
        float width;
    };

    void LayOut();
    void LayOutParagraph(int32 start, int32 end, float& top);
    float LineLeft(int32 index) const;
    int32 LineEnd(int32 index) const;
    int32 VisibleLineEnd(int32 index) const;
    float LineOffsetOf(int32 index, int32 offset) const;
    float LineSpacing() const;

    void Changed();
    void SetSelection(int32 anchor, int32 caret);
    void MoveCaret(int32 offset, bool extend);
    int32 CaretMove(char key, uint32 modifiers) const;
    int32 WordBoundary(int32 offset, bool forward) const;
    void DeleteBackward(bool forward);
    void TrackTo(BPoint where);
    bool ShowsCaret() const;
    BRect SelectionRect(int32 line, float top, float height) const;
    void InvalidateCaret();

    std::string text;
    BRect textRect;
    rgb_color textColor;
    alignment textAlignment = B_ALIGN_LEFT;
    bool wordWrap = true;
    bool selectable = true;
    bool editable = true;
    int32 maxBytes = INT32_MAX;
    std::set<uint32> disallowed;
    std::vector<Line> lines;

    // The selection runs between the anchor and the caret, which is the end that moves.
    int32 anchor = 0;
    int32 caret = 0;
    int32 selStart = 0;
    int32 selEnd = 0;
    // The x the caret keeps while it moves up and down, or -1.
    float goalX = -1;
    bool caretOn = true;
    bool userEdit = false;

    enum class Tracking { NONE, CHARACTERS, WORDS };
    Tracking tracking = Tracking::NONE;
    int32 trackStart = 0;
    int32 trackEnd = 0;
};
