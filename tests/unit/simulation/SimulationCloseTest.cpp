/*
 * Closes simulation windows and checks what becomes of the window, its question and the messages
 * it sends to the application. A saved window goes at once, while an unsaved one first opens a
 * message window, found under ID 1, whose controls the robot clicks. The relay keeps the messages
 * that are not build steps, so their codes show what was asked and in which order.
 */
#include "SimulationFixture.h"

#include "Interface Widgets/MyButton.h"
#include "Interface Widgets/MyCheckBox.h"
#include "Interface Widgets/StringTextControl.h"
#include "Interface Widgets/TextBox.h"
#include "app/MessageWindow.h"
#include "platform/app/AppDefs.h"
#include "platform/interface/controls/Button.h"
#include "platform/interface/controls/CheckBox.h"
#include "support/Locked.h"

namespace {

// Keeps the order of arrival, so one comparison covers both the codes and their sequence.
std::vector<uint32> Codes(const std::vector<BMessage>& messages)
{
    std::vector<uint32> codes;
    for (const BMessage& message : messages)
        codes.push_back(message.what);
    return codes;
}

class CloseTest : public SimulationTest {
protected:
    // Returns once the message window is idle and can be clicked. If none came up, the expectation
    // fails and the result is null, so callers must check it before use.
    MessageWindow* AskToClose()
    {
        Post(B_QUIT_REQUESTED);
        MessageWindow* confirm = Locked(simulation, [&] { return simulation->MessageWindowFromID(1); });
        EXPECT_NE(confirm, nullptr);
        if (confirm) {
            EXPECT_TRUE(InputRobot::WaitIdle(confirm));
        }
        return confirm;
    }
    // The buttons: 0 "Don't Save", 1 "Cancel", 2 "Save"; -1 the check box.
    void Press(MessageWindow* confirm, int button)
    {
        BView* view = button < 0 ? static_cast<BView*>(confirm->CheckBox()) : confirm->Button(button);
        // A failed assertion leaves only Press; the calling test goes on.
        ASSERT_NE(view, nullptr) << button;
        // The click may close both windows: nothing is waited for after it.
        robot.Click(view, BPoint(5, 5));
    }
};

TEST_F(CloseTest, ASavedWindowClosesWithoutAsking)
{
    OpenTemplate();
    // Not sent through Post, which would wait for a window that is about to be deleted to become
    // idle.
    simulation->PostMessage(B_QUIT_REQUESTED);
    ASSERT_TRUE(WaitClosed());
    EXPECT_EQ(Codes(relay->Received()), std::vector<uint32> { KILL_ME });
}

TEST_F(CloseTest, AnUnsavedWindowAsksOnceCancelKeepsItAndDontSaveRemembered)
{
    OpenTemplate();
    Post('nwbd');
    ASSERT_FALSE(simulation->IsSaved());

    MessageWindow* confirm = AskToClose();
    ASSERT_NE(confirm, nullptr);
    EXPECT_FALSE(simulation->IsHidden());
    EXPECT_STREQ(confirm->Title(), "Orvane (New Simulation): Message");
    // At its place over the simulation window, and in front of it.
    EXPECT_EQ(confirm->Frame().LeftTop(), BPoint(50, 50));
    EXPECT_TRUE(SpinUntil([&] { return confirm->IsActive(); }));
    EXPECT_FALSE(simulation->IsActive());
    // A second close brings the same question forward.
    EXPECT_EQ(AskToClose(), confirm);

    Press(confirm, 1);
    Settle();
    EXPECT_EQ(Locked(simulation, [&] { return simulation->MessageWindowFromID(1); }), nullptr);
    EXPECT_FALSE(simulation->Quitting());
    EXPECT_FALSE(simulation->IsHidden());
    EXPECT_EQ(CountBodies(), 3);
    // Cancelling sends nothing to the application, so the list checked at the end holds only what
    // the second close caused.
    EXPECT_TRUE(relay->Received().empty());

    // The answer reaches the window, not the box that has the focus.
    auto* name = View<TextBox>("Name Box")->TextControl();
    simulation->Lock();
    name->MakeFocus(true);
    simulation->Unlock();
    confirm = AskToClose();
    ASSERT_NE(confirm, nullptr);
    // The box is ticked first, because the button ends the question. The ticked box adds an 'sdmr'
    // message ahead of KILL_ME, with the window ID 1 and the remembered answer 'rlyq'.
    Press(confirm, -1);
    Press(confirm, 0);
    ASSERT_TRUE(WaitClosed());
    std::vector<BMessage> received = relay->Received();
    ASSERT_EQ(Codes(received), (std::vector<uint32> { 'sdmr', KILL_ME }));
    int32 windowID = 0, response = 0;
    EXPECT_EQ(received[0].FindInt32(WINDOW_ID_TAG, &windowID), B_OK);
    EXPECT_EQ(received[0].FindInt32(DEFAULT_COMMAND, &response), B_OK);
    EXPECT_EQ(windowID, 1);
    EXPECT_EQ(uint32(response), uint32('rlyq'));
}

TEST_F(CloseTest, CancelWithTheFocusInABoxLetsTheNextCloseAskAgain)
{
    OpenTemplate();
    Post('nwbd');
    auto* name = View<TextBox>("Name Box")->TextControl();
    simulation->Lock();
    name->MakeFocus(true);
    simulation->Unlock();

    MessageWindow* confirm = AskToClose();
    ASSERT_NE(confirm, nullptr);
    Press(confirm, 1);
    // The window's request to be deleted reaches the simulation, not the focused box.
    EXPECT_TRUE(
        SpinUntil([&] { return Locked(simulation, [&] { return simulation->MessageWindowFromID(1); }) == nullptr; }));

    // A cancelled question still registered under ID 1 would be found here in place of a new one.
    confirm = AskToClose();
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(SpinUntil([&] { return !confirm->IsHidden(); }));
}

TEST_F(CloseTest, CloseThenOpenAsksTheApplicationToOpenAndCloses)
{
    OpenTemplate();
    simulation->PostMessage('c_op');
    ASSERT_TRUE(WaitClosed());
    // The request to open has to reach the application before the window's own KILL_ME.
    EXPECT_EQ(Codes(relay->Received()), (std::vector<uint32> { 'open', KILL_ME }));
}

} // namespace
