/*
 * Types, clicks and pastes into two labelled text controls in a recording window, then counts the
 * messages they send: one kind for each edit, another when Enter is pressed or an edited field is
 * left. Edits come from the robot, while direct calls on the controls are made under the window's
 * lock. The layout test at the end needs no window and checks a control's geometry directly.
 */
#include "TextMenusFixture.h"

#include "platform/interface/text/TextControl.h"
#include "platform/interface/text/TextView.h"

#include <algorithm>

namespace {

class TextControlTest : public WindowTest {
protected:
    void SetUp() override
    {
        window = new RecordingWindow();
        first = new BTextControl(BRect(10, 10, 209, 30), "first", "First:", "", new BMessage('frst'));
        second = new BTextControl(BRect(10, 50, 209, 70), "second", "Second:", "", new BMessage('scnd'));
        // Just the first control reports its edits, so a count of 'modi' never includes the
        // second.
        first->SetModificationMessage(new BMessage('modi'));
        window->AddChild(first);
        window->AddChild(second);
        Open(window);
    }
    void TearDown() override { Close(window); }

    int32 Count(uint32 code)
    {
        auto codes = window->Codes();
        return (int32)std::count(codes.begin(), codes.end(), code);
    }
    void ClickInto(BTextControl* control)
    {
        BTextView* field = control->TextView();
        // This is just inside the lower right corner, past the end of a short text, so the caret
        // lands behind the last character: typing 8 after 7 gives "78".
        BPoint middle = Locked(window, [&] { return field->Bounds().RightBottom() - BPoint(3, 3); });
        robot.Click(field, middle);
    }
    std::string Text(BTextControl* control)
    {
        // The text is copied while the lock is held, so later edits cannot change the result.
        return Locked(window, [&] { return std::string(control->Text()); });
    }

    RecordingWindow* window = nullptr;
    BTextControl* first = nullptr;
    BTextControl* second = nullptr;
};

TEST_F(TextControlTest, EnterInvokesAndLeavingTheFieldAfterAnEditInvokesOnce)
{
    ClickInto(first);
    robot.Type(window, "12");
    EXPECT_EQ(Count('modi'), 2);
    EXPECT_EQ(Count('frst'), 0);
    robot.Key(window, "\n");
    EXPECT_EQ(Count('frst'), 1);
    EXPECT_EQ(Text(first), "12");
    // Enter leaves the whole text selected, so that typing replaces it.
    robot.Type(window, "7");
    EXPECT_EQ(Text(first), "7");
    // Replacing the selected "12" with "7" counts as two changes, taking the total from 2 to 4.
    EXPECT_EQ(Count('modi'), 4);
    robot.Key(window, "\n");
    EXPECT_EQ(Count('frst'), 2);

    // Leaving without a change sends nothing.
    robot.Key(window, "\t");
    EXPECT_TRUE(Locked(window, [&] { return second->TextView()->IsFocus(); }));
    EXPECT_EQ(Count('frst'), 2);

    ClickInto(first);
    robot.Type(window, "8");
    ClickInto(second);
    EXPECT_EQ(Count('frst'), 3);
    auto messages = window->Messages();
    // Edit messages are mixed in with these, so the search runs from the back to find the latest
    // 'frst'.
    auto sent = std::find_if(messages.rbegin(), messages.rend(), [](const BMessage& m) { return m.what == 'frst'; });
    void* source = nullptr;
    ASSERT_EQ(sent->FindPointer("source", &source), B_OK);
    EXPECT_EQ(source, first);
    EXPECT_EQ(Text(first), "78");
    EXPECT_EQ(Count('scnd'), 0);
}

TEST_F(TextControlTest, TheKeyboardFocusSelectsAllWhileAClickPlacesTheCaret)
{
    Locked(window, [&] {
        first->SetText("alpha");
        second->SetText("beta");
    });
    // Text set by the program, unlike typed text, sends no modification message.
    EXPECT_EQ(Count('modi'), 0);
    ClickInto(first);
    robot.Key(window, "\t");
    int32 start = -1, end = -1;
    Locked(window, [&] { second->TextView()->GetSelection(&start, &end); });
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 4);
    ClickInto(first);
    Locked(window, [&] { first->TextView()->GetSelection(&start, &end); });
    EXPECT_EQ(start, end);
}

TEST_F(TextControlTest, PastedLineBreaksBecomeSpacesAndADisabledControlTakesNothing)
{
    ClickInto(first);
    // Each break character becomes one space, so the final \r\n leaves two.
    server.SetClipboardText("one\ntwo\r\n");
    robot.Key(window, "v", B_COMMAND_KEY);
    EXPECT_EQ(Text(first), "one two  ");
    EXPECT_EQ(Locked(window, [&] { return first->TextView()->CountLines(); }), 1);

    Locked(window, [&] { first->SetEnabled(false); });
    EXPECT_FALSE(Locked(window, [&] { return first->TextView()->IsFocus(); }));
    EXPECT_FALSE(Locked(window, [&] { return bool(first->TextView()->Flags() & B_NAVIGABLE); }));
    ClickInto(first);
    robot.Type(window, "x");
    EXPECT_EQ(Text(first), "one two  ");
    EXPECT_FALSE(Locked(window, [&] { return first->TextView()->IsFocus(); }));
    // Enabling makes the field navigable again, but the test still clicks to give it the focus
    // before typing.
    Locked(window, [&] { first->SetEnabled(true); });
    EXPECT_TRUE(Locked(window, [&] { return bool(first->TextView()->Flags() & B_NAVIGABLE); }));
    ClickInto(first);
    robot.Type(window, "x");
    EXPECT_EQ(Text(first), "one two  x");
}

TEST(TextControlLayout, TheDividerMovesTheFieldAndTheLabelStaysLeftOfIt)
{
    BTextControl control(BRect(0, 0, 199, 10), "control", "Label:", "text", nullptr);
    BTextView* field = control.TextView();
    EXPECT_GT(control.Divider(), control.StringWidth("Label:"));
    EXPECT_GT(field->Frame().left, control.Divider());
    float preferred = 0;
    control.GetPreferredSize(nullptr, &preferred);
    // The requested height of 10 gives way to the preferred one.
    EXPECT_EQ(control.Bounds().Height(), preferred);
    EXPECT_GE(control.Bounds().Height(), field->Frame().bottom);
    float right = field->Frame().right;
    // The gap between divider and field stays the same when the divider moves, and so does the
    // right edge; the field's width takes up the difference.
    float offset = field->Frame().left - control.Divider();
    control.SetDivider(80);
    EXPECT_EQ(field->Frame().left, 80 + offset);
    EXPECT_EQ(field->Frame().right, right);
    control.SetAlignment(B_ALIGN_LEFT, B_ALIGN_RIGHT);
    // Both start with values other than the expected ones, so an output left unset would show.
    alignment label = B_ALIGN_CENTER, text = B_ALIGN_LEFT;
    control.GetAlignment(&label, &text);
    EXPECT_EQ(label, B_ALIGN_LEFT);
    EXPECT_EQ(text, B_ALIGN_RIGHT);
    EXPECT_EQ(field->Alignment(), B_ALIGN_RIGHT);
}

} // namespace
