#include "SimulationFixture.h"

#include "app/QuitConfirmWindow.h"
#include "platform/app/AppDefs.h"
#include "platform/interface/controls/Button.h"
#include "platform/interface/controls/CheckBox.h"

namespace {

std::vector<uint32> Codes(const std::vector<BMessage>& messages)
{
    std::vector<uint32> codes;
    for (const BMessage& message : messages)
        codes.push_back(message.what);
    return codes;
}

class CloseTest : public SimulationTest {
protected:
    QuitConfirmWindow* AskToClose()
    {
        Post(B_QUIT_REQUESTED);
        auto* confirm = dynamic_cast<QuitConfirmWindow*>(simulation->QuitConfirm());
        EXPECT_NE(confirm, nullptr);
        if (confirm)
            EXPECT_TRUE(InputRobot::WaitIdle(confirm));
        return confirm;
    }
    void Press(QuitConfirmWindow* confirm, const char* button)
    {
        confirm->Lock();
        BView* view = confirm->FindView(button);
        confirm->Unlock();
        ASSERT_NE(view, nullptr) << button;
        // The click may close both windows: nothing is waited for after it.
        robot.Click(view, BPoint(5, 5));
    }
};

TEST_F(CloseTest, ASavedWindowClosesWithoutAsking)
{
    OpenTemplate();
    simulation->PostMessage(B_QUIT_REQUESTED);
    ASSERT_TRUE(WaitClosed());
    EXPECT_EQ(Codes(relay->Received()), std::vector<uint32> { KILL_ME });
}

TEST_F(CloseTest, AnUnsavedWindowAsksOnceCancelKeepsItAndDontSaveRemembered)
{
    OpenTemplate();
    Post('nwbd');
    ASSERT_FALSE(simulation->IsSaved());

    QuitConfirmWindow* confirm = AskToClose();
    ASSERT_NE(confirm, nullptr);
    EXPECT_FALSE(simulation->IsHidden());
    // A second close brings the same question forward.
    EXPECT_EQ(AskToClose(), confirm);

    Press(confirm, "Cancel");
    Settle();
    ASSERT_TRUE(SpinUntil([&] { return simulation->QuitConfirm() == nullptr; }));
    Settle();
    EXPECT_FALSE(simulation->Quitting());
    EXPECT_FALSE(simulation->IsHidden());
    EXPECT_EQ(CountBodies(), 3);
    EXPECT_TRUE(relay->Received().empty());

    confirm = AskToClose();
    ASSERT_NE(confirm, nullptr);
    Press(confirm, "Never Ask");
    Press(confirm, "Dont Save");
    ASSERT_TRUE(WaitClosed());
    std::vector<BMessage> received = relay->Received();
    ASSERT_EQ(Codes(received), (std::vector<uint32> { 'sdmr', KILL_ME }));
    int32 windowID = 0, response = 0;
    EXPECT_EQ(received[0].FindInt32(WINDOW_ID_TAG, &windowID), B_OK);
    EXPECT_EQ(received[0].FindInt32(DEFAULT_COMMAND, &response), B_OK);
    EXPECT_EQ(windowID, 1);
    EXPECT_EQ(uint32(response), uint32('rlyq'));
}

TEST_F(CloseTest, CloseThenOpenAsksTheApplicationToOpenAndCloses)
{
    OpenTemplate();
    simulation->PostMessage('c_op');
    ASSERT_TRUE(WaitClosed());
    EXPECT_EQ(Codes(relay->Received()), (std::vector<uint32> { 'open', KILL_ME }));
}

} // namespace
