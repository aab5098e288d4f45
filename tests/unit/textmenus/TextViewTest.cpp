/*
 * Checks a text view in two ways: in an open window with keys, mouse and clipboard, and on its own
 * through direct calls for text storage and line layout. Offsets are byte positions in UTF-8 text,
 * so the expected numbers count bytes, while editing and selection move by whole characters. Tests
 * with a window call Make first, then go through the helpers, which take the window's lock to read
 * or set the view's state.
 */
#include "TextMenusFixture.h"

#include "platform/app/AppDefs.h"
#include "platform/interface/text/TextView.h"

#include <functional>

namespace {

class TextViewTest : public WindowTest {
protected:
    void Make(bool wrap = true)
    {
        window = new RecordingWindow();
        BRect frame(10, 10, 209, 109);
        // The text rectangle is in the view's own coordinates: the frame is moved to (0, 0, 199,
        // 99) and then inset to (2, 2, 197, 97).
        view = new BTextView(
            frame, "text", frame.OffsetToCopy(0, 0).InsetByCopy(2, 2), B_FOLLOW_NONE, B_WILL_DRAW | B_NAVIGABLE);
        view->SetWordWrap(wrap);
        window->AddChild(view);
        Open(window);
        // Keys reach the view that has the focus, so it is given before a test types anything.
        Locked(window, [&] { view->MakeFocus(true); });
    }
    void TearDown() override
    {
        // The window stays null unless the test called Make.
        if (window)
            Close(window);
    }
    std::string Text()
    {
        return Locked(window, [&] { return std::string(view->Text()); });
    }
    std::pair<int32, int32> Selection()
    {
        return Locked(window, [&] {
            int32 start = -1, end = -1;
            view->GetSelection(&start, &end);
            return std::make_pair(start, end);
        });
    }
    void Set(const char* text, int32 start, int32 end)
    {
        // Text and selection change under one lock, so the window's thread never sees the new text
        // with the old selection.
        Locked(window, [&] {
            view->SetText(text);
            view->Select(start, end);
        });
    }
    // A point in the middle of the line at a character boundary.
    BPoint At(int32 offset)
    {
        return Locked(window, [&] {
            float height = 0;
            // PointAt gives the top of the line; half the height is added so that the point lies
            // well within it.
            BPoint point = view->PointAt(offset, &height);
            return BPoint(point.x, point.y + height / 2);
        });
    }
    void DoubleClick(BPoint where)
    {
        BPoint screen = InputRobot::ScreenPoint(view, where);
        // Both clicks come without moving the clock, which makes them a double click. The clock
        // moves on afterwards so that a later click starts afresh.
        for (int i = 0; i < 2; i++) {
            server.MouseDown(screen, B_PRIMARY_MOUSE_BUTTON);
            server.MouseUp(screen);
        }
        server.AdvanceClock(1000000);
        InputRobot::WaitIdle(window);
    }

    RecordingWindow* window = nullptr;
    BTextView* view = nullptr;
};

using Range = std::pair<int32, int32>;

TEST_F(TextViewTest, KeysEditAndMoveByWholeCharacters)
{
    Make();
    // a ñ b € c: one, two, one, three and one bytes.
    robot.Type(window,
        "a\xc3\xb1"
        "b\xe2\x82\xac"
        "c");
    EXPECT_EQ(Text(),
        "a\xc3\xb1"
        "b\xe2\x82\xac"
        "c");
    // The caret is behind the last byte: 1 + 2 + 1 + 3 + 1 = 8. Two steps left pass "c" and the
    // three bytes of the euro sign, 8 to 7 to 4.
    EXPECT_EQ(Selection(), Range(8, 8));
    robot.Key(window, "\x1c");
    robot.Key(window, "\x1c");
    EXPECT_EQ(Selection(), Range(4, 4));
    robot.Key(window, "\x08");
    EXPECT_EQ(Text(),
        "a\xc3\xb1\xe2\x82\xac"
        "c");
    // Delete takes the whole three-byte character after the caret, which stays at 3.
    robot.Key(window, "\x7f");
    EXPECT_EQ(Text(),
        "a\xc3\xb1"
        "c");
    EXPECT_EQ(Selection(), Range(3, 3));
    robot.Key(window, "\x1c", B_SHIFT_KEY);
    EXPECT_EQ(Selection(), Range(1, 3));
    robot.Type(window, "o");
    EXPECT_EQ(Text(), "aoc");
    robot.Key(window, "\x01");
    robot.Key(window, "\x04", B_SHIFT_KEY);
    EXPECT_EQ(Selection(), Range(0, 3));
    // Right with a selection and no Shift goes to its end.
    robot.Key(window, "\x1d");
    EXPECT_EQ(Selection(), Range(3, 3));
}

TEST_F(TextViewTest, UpAndDownMoveByLinesAndEnterBreaksOne)
{
    Make();
    robot.Type(window, "first line");
    robot.Key(window, "\n");
    robot.Type(window, "ab");
    EXPECT_EQ(Text(), "first line\nab");
    EXPECT_EQ(Locked(window, [&] { return view->CountLines(); }), 2);
    robot.Key(window, "\x1e");
    // The caret was at 13, two characters into the second line. Its new offset depends on glyph
    // widths, so a range is checked.
    int32 up = Selection().first;
    EXPECT_GT(up, 0);
    EXPECT_LT(up, 5);
    robot.Key(window, "\x1f", B_SHIFT_KEY);
    EXPECT_EQ(Selection(), Range(up, 13));
}

TEST_F(TextViewTest, CopyCutAndPasteGoThroughTheServersClipboard)
{
    Make();
    Set("one two three", 4, 7);
    robot.Key(window, "c", B_COMMAND_KEY);
    EXPECT_EQ(server.ClipboardText(), "two");
    EXPECT_EQ(Text(), "one two three");
    // End with the command key goes to the end of the text, 13, so pasting three bytes leaves the
    // caret at 16.
    robot.Key(window, "\x04", B_COMMAND_KEY);
    robot.Key(window, "v", B_COMMAND_KEY);
    EXPECT_EQ(Text(), "one two threetwo");
    EXPECT_EQ(Selection(), Range(16, 16));
    robot.Key(window, "a", B_COMMAND_KEY);
    robot.Key(window, "x", B_COMMAND_KEY);
    EXPECT_EQ(Text(), "");
    EXPECT_EQ(server.ClipboardText(), "one two threetwo");
    // What another program put on the clipboard is not trusted to be UTF-8.
    server.SetClipboardText("x\xffy");
    robot.Key(window, "v", B_COMMAND_KEY);
    // The invalid byte becomes the replacement character U+FFFD, three bytes long.
    EXPECT_EQ(Text(), "x\xef\xbf\xbdy");
    // Menu items send the edit commands as messages.
    Set("keep", 0, 4);
    BMessenger(view, window).SendMessage(B_COPY);
    InputRobot::WaitIdle(window);
    EXPECT_EQ(server.ClipboardText(), "keep");
}

TEST_F(TextViewTest, TheMousePlacesTheCaretDragsTheSelectionAndDoubleClicksWords)
{
    Make();
    // "wörld" runs from 6 to 12.
    Set("alpha w\xc3\xb6rld gamma", 0, 0);
    robot.Click(view, At(9));
    EXPECT_EQ(Selection(), Range(9, 9));
    robot.MoveTo(view, At(2));
    robot.Press(view, At(2));
    robot.MoveTo(view, At(10), B_PRIMARY_MOUSE_BUTTON);
    robot.Release(view, At(10));
    EXPECT_EQ(Selection(), Range(2, 10));
    // Shift moves the end of the selection and keeps the start at 2.
    robot.Click(view, At(16), B_PRIMARY_MOUSE_BUTTON, B_SHIFT_KEY);
    EXPECT_EQ(Selection(), Range(2, 16));
    DoubleClick(At(9));
    EXPECT_EQ(Selection(), Range(6, 12));
    // A click past the end of the text puts the caret at the end.
    robot.Click(view, BPoint(190, At(0).y));
    EXPECT_EQ(Selection(), Range(18, 18));
}

struct Refusal {
    const char* name;
    // Runs with the window locked, after the view has been reset to accept everything.
    std::function<void(BTextView*)> setUp;
    const char* typed;
    bool pasted;
    const char* expected;
};

TEST_F(TextViewTest, RefusedCharactersAndTheByteLimitHoldForTypingAndPasting)
{
    // A limit never splits a character: with 5 bytes allowed, two of the two-byte letters fit in 4
    // and the third is dropped whole. Pasting "abcdef" under a limit of 3 keeps the part that
    // fits.
    const Refusal cases[] = {
        { "a letter", [](BTextView* v) { v->DisallowChar('x'); }, "axbx", false, "ab" },
        { "a letter pasted", [](BTextView* v) { v->DisallowChar('x'); }, "x1x2", true, "12" },
        { "every byte past ASCII",
            [](BTextView* v) {
                // Refusing a byte refuses the characters encoded with it. The euro sign is dropped
                // too, though its code point, 0x20ac, lies outside this range.
                for (uint32 c = 0x80; c <= 0xff; c++)
                    v->DisallowChar(c);
            },
            "1\xc3\xa9"
            "2\xe2\x82\xac"
            "3",
            false, "123" },
        { "one code point", [](BTextView* v) { v->DisallowChar(0x20ac); },
            "1\xe2\x82\xac"
            "2\xc3\xa9",
            false, "12\xc3\xa9" },
        { "allowed again",
            [](BTextView* v) {
                v->DisallowChar('x');
                v->AllowChar('x');
            },
            "x", false, "x" },
        { "a limit within a character", [](BTextView* v) { v->SetMaxBytes(5); }, "\xc3\xa9\xc3\xa9\xc3\xa9", false,
            "\xc3\xa9\xc3\xa9" },
        { "a limit when pasting", [](BTextView* v) { v->SetMaxBytes(3); }, "abcdef", true, "abc" },
        { "not editable", [](BTextView* v) { v->MakeEditable(false); }, "abc", false, "" },
    };
    Make();
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        Locked(window, [&] {
            // All cases share one view, so each has to undo the text, limit and refusals of the
            // one before.
            view->SetText("");
            view->MakeEditable(true);
            view->SetMaxBytes(INT32_MAX);
            for (uint32 code = 0; code <= 0xff; code++)
                view->AllowChar(code);
            // The loop ends at 0xff, so the code point refused by one case is allowed again
            // separately.
            view->AllowChar(0x20ac);
            c.setUp(view);
        });
        if (c.pasted) {
            server.SetClipboardText(c.typed);
            robot.Key(window, "v", B_COMMAND_KEY);
        } else {
            robot.Type(window, c.typed);
        }
        EXPECT_EQ(Text(), c.expected);
    }
}

TEST(TextViewText, SetTextKeepsValidUtf8AndSelectionsStayOnBoundaries)
{
    BTextView view(BRect(0, 0, 99, 49), "text", BRect(0, 0, 99, 49), B_FOLLOW_NONE, B_WILL_DRAW);
    // The literal is split because a hex escape takes in every hex digit after it, and "b" is one.
    view.SetText("a\xff"
                 "b",
        3);
    EXPECT_STREQ(view.Text(),
        "a\xef\xbf\xbd"
        "b");
    // The explicit length carries the text past the zero byte, which is dropped.
    view.SetText("a\0b", 3);
    EXPECT_STREQ(view.Text(), "ab");
    view.SetText("\xc3\xa9t\xc3\xa9");
    int32 start = -1, end = -1;
    // Characters start at 0, 2 and 3 and the text ends at 5. Offsets 1 and 4 fall inside the two
    // accented letters, so both move back to the start of their letter, 0 and 3.
    view.Select(1, 4);
    view.GetSelection(&start, &end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 3);
    view.Select(-5, 99);
    view.GetSelection(&start, &end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 5);
    // Inserting before the selection moves it along; deleting around it pulls it back.
    view.Select(3, 5);
    view.Insert(0, "ab", 2);
    view.GetSelection(&start, &end);
    EXPECT_EQ(start, 5);
    EXPECT_EQ(end, 7);
    // Four bytes go from in front of the selection, so 5 and 7 become 1 and 3.
    view.Delete(0, 4);
    view.GetSelection(&start, &end);
    EXPECT_STREQ(view.Text(), "t\xc3\xa9");
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 3);
    EXPECT_EQ(view.ByteAt(0), 't');
    // An offset past the end reads as zero.
    EXPECT_EQ(view.ByteAt(9), '\0');
}

TEST(TextViewLayout, WordWrapBreaksAfterBlanksWithinTheTextRectangle)
{
    const float width = 70;
    BTextView view(BRect(0, 0, 199, 199), "text", BRect(0, 0, width, 199), B_FOLLOW_NONE, B_WILL_DRAW);
    const char* sentence = "the quick brown fox jumps over the lazy dog";
    view.SetText(sentence);
    int32 lines = view.CountLines();
    ASSERT_GT(lines, 2);
    for (int32 i = 0; i < lines; i++) {
        // The small margin allows for rounding in the summed widths.
        EXPECT_LE(view.LineWidth(i), width + 0.01f) << i;
        if (i > 0) {
            // A wrapped line starts right behind a blank, so the blank belongs to the line before.
            EXPECT_EQ(view.ByteAt(view.OffsetAt(i) - 1), ' ') << i;
        }
    }
    EXPECT_EQ(view.TextHeight(0, lines - 1), (float)lines * view.LineHeight());
    // Each character boundary that is not inside the blanks of a break is found again at
    // its own place.
    for (int32 offset = 0; offset <= view.TextLength(); offset++) {
        // These two conditions skip the places on either side of the blank at a break.
        if (offset > 0 && view.ByteAt(offset - 1) == ' ' && view.LineAt(offset) != view.LineAt(offset - 1))
            continue;
        if (view.ByteAt(offset) == ' ' && offset + 1 < view.TextLength()
            && view.LineAt(offset + 1) != view.LineAt(offset))
            continue;
        float height = 0;
        BPoint point = view.PointAt(offset, &height);
        EXPECT_EQ(view.OffsetAt(BPoint(point.x, point.y + height / 2)), offset) << offset;
    }
    view.SetWordWrap(false);
    EXPECT_EQ(view.CountLines(), 1);
}

TEST(TextViewLayout, LinesEndAtLineFeedsAndLongWordsBreakInside)
{
    BTextView view(BRect(0, 0, 199, 199), "text", BRect(0, 0, 30, 199), B_FOLLOW_NONE, B_WILL_DRAW);
    view.SetText("a\n\nb\n");
    EXPECT_EQ(view.CountLines(), 4);
    // The lines start at 0, 2, 3 and 5; the final line feed opens an empty last line.
    EXPECT_EQ(view.OffsetAt(3), 5);
    view.SetText("abcdefghijklmnopqrstuvwxyz");
    ASSERT_GT(view.CountLines(), 2);
    for (int32 i = 0; i < view.CountLines(); i++) {
        EXPECT_LE(view.LineWidth(i), 30.01f);
        EXPECT_GT(view.LineWidth(i), 0);
    }
    // However narrow the rectangle, every line takes at least one character.
    view.SetTextRect(BRect(0, 0, 0, 199));
    view.SetText("ab c\xc3\xa9");
    // Five characters make four lines, as the blank stays with "b": they start at 0, 1, 3 and 4.
    EXPECT_EQ(view.CountLines(), 4);
    EXPECT_EQ(view.OffsetAt(3), 4);
}

TEST(TextViewLayout, AlignmentPlacesEachLineInTheTextRectangle)
{
    BTextView view(BRect(0, 0, 199, 49), "text", BRect(10, 0, 110, 49), B_FOLLOW_NONE, B_WILL_DRAW);
    view.SetText("abc");
    float width = view.LineWidth(0);
    ASSERT_GT(width, 10);
    const std::pair<alignment, float> cases[] = {
        { B_ALIGN_LEFT, 10 },
        { B_ALIGN_RIGHT, 110 - width },
        { B_ALIGN_CENTER, 10 + std::floor((100 - width) / 2) },
    };
    for (auto [flag, left] : cases) {
        view.SetAlignment(flag);
        // Positions are compared in whole pixels: a width of 20.4 puts right-aligned text at 89.6,
        // so 90.
        EXPECT_EQ(view.PointAt(0).x, std::round(left)) << flag;
        EXPECT_EQ(view.OffsetAt(BPoint(left + 0.2f, 5)), 0) << flag;
    }
}

} // namespace
