// Buttons, check boxes and radio buttons under synthetic input, and what BControl and
// BInvoker give every control: the message with its fields, the target, the enabled state.

#include "ControlsFixture.h"

#include "platform/interface/controls/Button.h"
#include "platform/interface/controls/CheckBox.h"
#include "platform/interface/controls/RadioButton.h"

namespace {

// Distinct codes let Received() count separately what different controls sent.
constexpr uint32 PRESSED = 'prsd';
constexpr uint32 OTHER = 'othr';
constexpr uint32 CHECKED = 'chkd';
constexpr uint32 TUNED = 'tune';

TEST_F(ControlsTest, InvokeSendsACopyWithWhenSourceAndValueToTheWindow)
{
    auto* box = Add(new BCheckBox(BRect(10, 10, 150, 30), "box", "Box", new BMessage(CHECKED)));
    // Added to the control's own message before the click, so that the copy sent by the click must
    // carry it.
    box->Message()->AddString("extra", "kept");
    Show();
    robot.Click(box, BPoint(5, 10));

    auto sent = Received(CHECKED);
    ASSERT_EQ(sent.size(), 1u);
    // The value in the message is the new one, after the click has turned the box on.
    EXPECT_EQ(Int32(sent[0], "be:value"), B_CONTROL_ON);
    void* source = nullptr;
    EXPECT_EQ(sent[0].FindPointer("source", &source), B_OK);
    EXPECT_EQ(source, box);
    int64 when = 0;
    EXPECT_EQ(sent[0].FindInt64("when", &when), B_OK);
    EXPECT_GT(when, 0);
    const char* extra = nullptr;
    EXPECT_EQ(sent[0].FindString("extra", &extra), B_OK);
    // The control's own message is not changed by sending it.
    EXPECT_FALSE(box->Message()->HasData("when", B_ANY_TYPE));
}

TEST_F(ControlsTest, InvokerTargetsAndMissingMessages)
{
    BInvoker invoker;
    // Without a message there is nothing to send, so Invoke fails and the command code reads as 0.
    EXPECT_EQ(invoker.Invoke(), B_BAD_VALUE);
    EXPECT_EQ(invoker.Command(), 0u);
    // A handler that is in no looper cannot be a target.
    BHandler loose("loose");
    EXPECT_EQ(invoker.SetTarget(&loose), B_BAD_VALUE);
    EXPECT_FALSE(invoker.Messenger().IsValid());
    invoker.SetMessage(new BMessage(OTHER));
    EXPECT_EQ(invoker.Command(), OTHER);
    // A looper without a handler is enough for a target: the message arrives in the window's
    // MessageReceived.
    EXPECT_EQ(invoker.SetTarget(nullptr, window), B_OK);
    Show();
    EXPECT_EQ(invoker.Invoke(), B_OK);
    // Delivery is asynchronous, so the window must have handled its queue before the test counts
    // what arrived.
    ASSERT_TRUE(InputRobot::WaitIdle(window));
    EXPECT_EQ(Received(OTHER).size(), 1u);

    // A control with a target of its own keeps it when it is attached.
    auto* button = new BButton(BRect(10, 10, 90, 40), "button", "Go", new BMessage(PRESSED));
    BLooper elsewhere("elsewhere");
    EXPECT_EQ(button->SetTarget(&elsewhere), B_OK);
    window->Lock();
    window->AddChild(button);
    BLooper* looper = nullptr;
    button->Target(&looper);
    // A control without a target of its own sends to the window it is attached to, as the other
    // tests rely on. Here attaching must not replace the target already set.
    EXPECT_EQ(looper, &elsewhere);
    window->RemoveChild(button);
    window->Unlock();
    // A view taken out of its window belongs to the caller again, so the test deletes it.
    delete button;
    // A BLooper has to be locked by the thread that destroys it, and this one goes out of scope
    // here.
    elsewhere.Lock();
}

TEST_F(ControlsTest, AClickInvokesAButtonOnlyWhenReleasedInside)
{
    auto* button = Add(new BButton(BRect(10, 10, 90, 40), "button", "Go", new BMessage(PRESSED)));
    Show();
    robot.Press(button, BPoint(20, 10));
    EXPECT_EQ(button->Value(), B_CONTROL_ON);
    // Points are relative to the button, which is 80 wide, so x 200 is outside. The button goes
    // off while the mouse button is still held.
    robot.MoveTo(button, BPoint(200, 10), B_PRIMARY_MOUSE_BUTTON);
    EXPECT_EQ(button->Value(), B_CONTROL_OFF);
    robot.Release(button, BPoint(200, 10));
    EXPECT_TRUE(Received(PRESSED).empty());

    robot.Click(button, BPoint(20, 10));
    EXPECT_EQ(Received(PRESSED).size(), 1u);
    // A button is on only while it is held down. Unlike a check box, it returns to off after a
    // complete click.
    EXPECT_EQ(button->Value(), B_CONTROL_OFF);
}

TEST_F(ControlsTest, EnterPressesTheDefaultButtonWhereverTheFocusIs)
{
    auto* other = Add(new BButton(BRect(10, 10, 90, 40), "other", "Other", new BMessage(OTHER)));
    auto* ok = Add(new BButton(BRect(100, 10, 180, 40), "ok", "OK", new BMessage(PRESSED)));
    float width = 0, height = 0;
    ok->GetPreferredSize(&width, &height);
    ok->MakeDefault(true);
    EXPECT_EQ(window->DefaultButton(), ok);
    EXPECT_TRUE(ok->IsDefault());
    float defaultWidth = 0, defaultHeight = 0;
    ok->GetPreferredSize(&defaultWidth, &defaultHeight);
    // Being the default adds the margin on both opposite sides, hence twice DEFAULT_MARGIN in each
    // direction.
    EXPECT_EQ(defaultWidth - width, 2 * BButton::DEFAULT_MARGIN);
    EXPECT_EQ(defaultHeight - height, 2 * BButton::DEFAULT_MARGIN);
    // The focus is put on the other button on purpose, to tell Enter, which goes to the default
    // button, from Space, which goes to the focused one.
    other->MakeFocus(true);
    Show();

    robot.Key(window, "\n");
    EXPECT_EQ(Received(PRESSED).size(), 1u);
    EXPECT_TRUE(Received(OTHER).empty());
    // Space presses the focused button.
    robot.Key(window, " ");
    EXPECT_EQ(Received(OTHER).size(), 1u);

    // The window is open and runs in its own thread now, so its views are changed only under its
    // lock.
    window->Lock();
    other->MakeDefault(true);
    // A window has one default button, so making another the default takes the role from the
    // first.
    EXPECT_FALSE(ok->IsDefault());
    other->MakeDefault(false);
    // Giving up the role does not hand it back to the earlier default button; the window is left
    // with none.
    EXPECT_EQ(window->DefaultButton(), nullptr);
    window->Unlock();
}

TEST_F(ControlsTest, AButtonMadeDefaultBeforeItHasAWindowBecomesDefaultWhenAdded)
{
    auto* ok = new BButton(BRect(10, 10, 90, 40), "ok", "OK", new BMessage(PRESSED));
    // There is no window to tell yet, so the button remembers the request and claims the role when
    // it is attached.
    ok->MakeDefault(true);
    EXPECT_TRUE(ok->IsDefault());
    Add(ok);
    EXPECT_EQ(window->DefaultButton(), ok);
}

TEST_F(ControlsTest, DisabledControlsIgnoreTheMouseAndTheKeyboard)
{
    auto* ok = Add(new BButton(BRect(10, 10, 90, 40), "ok", "OK", new BMessage(PRESSED)));
    auto* box = Add(new BCheckBox(BRect(10, 50, 150, 70), "box", "Box", new BMessage(CHECKED)));
    // Default and focus are set before the controls are disabled, so that Enter and Space would
    // have a receiver if disabling did not stop them.
    ok->MakeDefault(true);
    box->MakeFocus(true);
    box->SetEnabled(false);
    ok->SetEnabled(false);
    // A disabled control gives up the focus and Tab passes it by.
    EXPECT_EQ(window->CurrentFocus(), nullptr);
    EXPECT_FALSE(box->Flags() & B_NAVIGABLE);
    Show();

    robot.Click(ok, BPoint(20, 10));
    robot.Click(box, BPoint(5, 10));
    robot.Key(window, "\n");
    robot.Key(window, " ");
    EXPECT_TRUE(Received(PRESSED).empty());
    EXPECT_TRUE(Received(CHECKED).empty());
    EXPECT_EQ(box->Value(), B_CONTROL_OFF);
    window->Lock();
    box->MakeFocus(true);
    // A disabled control also refuses the focus when it is asked for directly, not just through
    // Tab.
    EXPECT_FALSE(box->IsFocus());
    box->SetEnabled(true);
    EXPECT_TRUE(box->Flags() & B_NAVIGABLE);
    window->Unlock();
}

TEST_F(ControlsTest, ClicksAndSpaceTurnACheckBoxOver)
{
    auto* box = Add(new BCheckBox(BRect(10, 10, 150, 30), "box", "Box", new BMessage(CHECKED)));
    box->MakeFocus(true);
    Show();
    robot.Click(box, BPoint(60, 10));
    EXPECT_EQ(box->Value(), B_CONTROL_ON);
    robot.Key(window, " ");
    EXPECT_EQ(box->Value(), B_CONTROL_OFF);
    // A press that leaves the box before the release changes nothing.
    robot.Press(box, BPoint(5, 10));
    // y 100 is well below the box, which is only 20 high.
    robot.MoveTo(box, BPoint(5, 100), B_PRIMARY_MOUSE_BUTTON);
    robot.Release(box, BPoint(5, 100));
    EXPECT_EQ(box->Value(), B_CONTROL_OFF);

    auto sent = Received(CHECKED);
    // Only the click and the Space sent a message; the abandoned press sent none.
    ASSERT_EQ(sent.size(), 2u);
    // Each message keeps the value from the time it was sent, so the first still says on although
    // the box is off by now.
    EXPECT_EQ(Int32(sent[0], "be:value"), B_CONTROL_ON);
    EXPECT_EQ(Int32(sent[1], "be:value"), B_CONTROL_OFF);
}

TEST_F(ControlsTest, OneRadioButtonAmongItsSiblingsIsOn)
{
    // The group gives the three radio buttons a parent of their own, and that shared parent is
    // what makes them exclude each other.
    auto* group = Add(new BView(BRect(0, 0, 200, 120), "group", B_FOLLOW_NONE, B_WILL_DRAW));
    BRadioButton* radios[3];
    for (int32 i = 0; i < 3; i++) {
        // Rows are 25 apart and 20 high, so the buttons start at y 10, 35 and 60 and do not
        // overlap.
        radios[i] = new BRadioButton(
            BRect(10, 10 + 25 * (float)i, 150, 30 + 25 * (float)i), "r", "Radio", new BMessage(TUNED));
        group->AddChild(radios[i]);
    }
    // A radio button with another parent is not a sibling.
    auto* apart = Add(new BRadioButton(BRect(210, 10, 350, 30), "apart", "Apart", nullptr));
    apart->SetValue(B_CONTROL_ON);
    // Turning this one on leaves the separate button on too, which the check after the click
    // confirms.
    radios[0]->SetValue(B_CONTROL_ON);
    Show();

    robot.Click(radios[2], BPoint(5, 10));
    EXPECT_EQ(radios[0]->Value(), B_CONTROL_OFF);
    EXPECT_EQ(radios[1]->Value(), B_CONTROL_OFF);
    EXPECT_EQ(radios[2]->Value(), B_CONTROL_ON);
    EXPECT_EQ(apart->Value(), B_CONTROL_ON);
    // Clicking the one that is on keeps it on and invokes again; Space turns one on.
    robot.Click(radios[2], BPoint(5, 10));
    EXPECT_EQ(radios[2]->Value(), B_CONTROL_ON);
    window->Lock();
    radios[1]->MakeFocus(true);
    window->Unlock();
    robot.Key(window, " ");
    EXPECT_EQ(radios[1]->Value(), B_CONTROL_ON);
    EXPECT_EQ(radios[2]->Value(), B_CONTROL_OFF);
    // Two clicks on the third button and one Space on the second make three messages. The SetValue
    // calls during setup sent none, since setting a value does not invoke.
    EXPECT_EQ(Received(TUNED).size(), 3u);
}

TEST_F(ControlsTest, PreferredSizesMakeRoomForTheLabel)
{
    // The frames are deliberately too small for the labels, so a preferred size taken from the
    // current frame would fail the checks.
    auto* shortBox = new BCheckBox(BRect(0, 0, 10, 10), "s", "A", nullptr);
    auto* longBox = new BCheckBox(BRect(0, 0, 10, 10), "l", "A much longer label", nullptr);
    auto* button = new BButton(BRect(0, 0, 10, 10), "b", "A much longer label", nullptr);
    for (BView* view : { (BView*)shortBox, (BView*)longBox, (BView*)button })
        Add(view);
    float shortWidth, longWidth, buttonWidth, height;
    shortBox->GetPreferredSize(&shortWidth, &height);
    longBox->GetPreferredSize(&longWidth, &height);
    button->GetPreferredSize(&buttonWidth, &height);
    // Both boxes share the same mark and spacing, so subtracting their widths leaves only the
    // difference between the label widths. The tolerance of 1.5 allows for rounding.
    float text = longBox->StringWidth("A much longer label") - longBox->StringWidth("A");
    EXPECT_NEAR(longWidth - shortWidth, text, 1.5f);
    EXPECT_GT(buttonWidth, longBox->StringWidth("A much longer label"));
    // Each call above overwrites the height, so this checks the button's, the last one asked for.
    EXPECT_GT(height, longBox->StringWidth("A"));
}

} // namespace
