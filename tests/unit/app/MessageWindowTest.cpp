/*
 * Opens message windows for an owner window that records what it is sent, works their buttons with
 * a robot mouse, and checks layout, titles and messages. Each window runs on its own thread, so a
 * test waits until it is idle, reads it under its lock, and polls the owner's record after a
 * click. Closing goes through DELETE_ME: the window sends it, and the receiver has to quit the
 * window. In the first three tests the test body does so; in the last two the message is handed to
 * the application, and the window is not touched afterwards.
 */
#include "unit/textmenus/TextMenusFixture.h"

#include "Interface Widgets/MyButton.h"
#include "Interface Widgets/MyCheckBox.h"
#include "Interface Widgets/TextViewBox.h"
#include "app/MessageWindow.h"
#include "app/SimApp.h"
#include "app/Simulation.h"
#include "platform/app/AppDefs.h"
#include "platform/interface/WindowPlacement.h"
#include "platform/interface/text/TextView.h"
#include "platform/kernel/OS.h"

#include <memory>
#include <string>

namespace {

class MessageWindowTest : public WindowTest {
protected:
    // The hook goes in before any window opens, so a debugger report from one of them becomes a
    // test failure carrying its text.
    MessageWindowTest()
    {
        oldHook = set_debugger_hook([](const std::string& report) { ADD_FAILURE() << report; });
        owner = new RecordingWindow(BRect(400, 300, 599, 399));
        Open(owner);
    }
    // The owner is closed while the hook is still in place, so a report made during closing also
    // counts; after that the earlier hook returns for later tests.
    ~MessageWindowTest() override
    {
        Close(owner);
        set_debugger_hook(oldHook);
    }

    // Takes the window's lock for one call and returns its result by value. What is read inside
    // belongs to a single state of the window; pointers to its views must not be followed after
    // the call without the lock.
    template <typename F>
    auto In(MessageWindow* window, F f)
    {
        return Locked(window, f);
    }
    SimApp app;
    RecordingWindow* owner = nullptr;
    debugger_hook oldHook;
};

TEST_F(MessageWindowTest, ThreeButtonsAndACheckBoxAreLaidOutAndTheTickedBoxTravelsWithTheMessage)
{
    // The window keeps copies of the options: these may go once it is made.
    auto answer = std::make_unique<BMessage>('rlyq');
    BMessage save('svtq');
    error_option left = { nullptr, nullptr, "Cancel" };
    error_option middle = { answer.get(), owner, "Don't Save" };
    error_option right = { &save, owner, "Save" };
    auto* window = new MessageWindow(
        1, owner, BPoint(60, 70), "Moons", false, "Save changes to Moons?", &left, &middle, &right, "Never ask again");
    answer.reset();
    ASSERT_TRUE(InputRobot::WaitIdle(window));
    EXPECT_EQ(std::string(window->Title()), "Orvane (Moons): Message");
    EXPECT_EQ(window->ID(), 1);
    // One locked call collects the whole layout, so the edges compared below come from the same
    // moment.
    auto [frame, lefts, rights, bounds, isDefault] = In(window, [&] {
        std::array<float, 3> l, r;
        for (int i = 0; i < 3; i++) {
            l[(size_t)i] = window->Button(i)->Frame().left;
            r[(size_t)i] = window->Button(i)->Frame().right;
        }
        return std::tuple(window->Frame(), l, r, window->Bounds(), window->Button(2)->IsDefault());
    });
    EXPECT_EQ(frame.LeftTop(), BPoint(60, 70));
    // The row keeps a margin of 3 pixels at both sides: the first button starts at 3 and the last
    // ends 3 before the right bound. The two comparisons after these prove that neighbours do not
    // overlap.
    EXPECT_EQ(lefts[0], 3);
    EXPECT_EQ(rights[2], bounds.right - 3);
    EXPECT_GT(lefts[1], rights[0]);
    EXPECT_LT(rights[1], lefts[2]);
    EXPECT_TRUE(isDefault);

    // The point is in the check box's own coordinates. The lock is given back before the click,
    // since the window's thread needs it to handle the mouse.
    BPoint box = In(window, [&] { return window->CheckBox()->Bounds().LeftTop() + BPoint(6, 6); });
    robot.Click(window->CheckBox(), box);
    BPoint button = In(window, [&] { return window->Button(1)->Bounds().LeftTop() + BPoint(8, 8); });
    robot.Click(window->Button(1), button);
    // Two messages are due from one click, the button's answer and then the request to be deleted.
    // They arrive from the window's thread, so checking the record at once could find it still
    // empty.
    ASSERT_TRUE(SpinUntil([&] { return owner->Codes().size() >= 2; }));
    auto messages = owner->Messages();
    EXPECT_EQ(messages[0].what, (uint32)'rlyq');
    // Starts as false, so the check after the lookup passes only if the field really held true.
    bool ticked = false;
    EXPECT_EQ(messages[0].FindBool("CheckBox", &ticked), B_OK);
    EXPECT_TRUE(ticked);
    EXPECT_EQ(messages[1].what, MessageWindow::DELETE_ME);
    // The owner merely records DELETE_ME, so the window is still there. Quit has to be called with
    // the lock held.
    window->Lock();
    window->Quit();
}

// The right button has a message but no target. The exact comparison of the owner's codes shows
// that DELETE_ME came alone and that the button's own message did not go to the owner instead.
TEST_F(MessageWindowTest, AButtonWithoutATargetOnlyClosesAndTheCloseBoxAsksTheOwner)
{
    BMessage save('svtq');
    error_option right = { &save, nullptr, "  OK  " };
    auto* window = new MessageWindow(2, owner, BPoint(50, 50), "About Orvane", true, "Orvane\n\nAn N-body simulator.",
        nullptr, nullptr, &right, nullptr);
    ASSERT_TRUE(InputRobot::WaitIdle(window));
    EXPECT_EQ(std::string(window->Title()), "About Orvane");
    // Options passed as null leave their slot empty instead of shifting the others: the sole
    // button is still number 2.
    EXPECT_EQ(window->Button(0), nullptr);
    EXPECT_EQ(window->CheckBox(), nullptr);
    BPoint button = In(window, [&] { return window->Button(2)->Bounds().LeftTop() + BPoint(8, 8); });
    robot.Click(window->Button(2), button);
    ASSERT_TRUE(SpinUntil([&] { return !owner->Codes().empty(); }));
    EXPECT_EQ(owner->Codes(), std::vector<uint32> { MessageWindow::DELETE_ME });
    // Without emptying the record, the wait below would be satisfied by the DELETE_ME of the click
    // and would prove nothing about the close box.
    owner->Forget();

    window->PostMessage(B_QUIT_REQUESTED);
    ASSERT_TRUE(SpinUntil([&] { return !owner->Codes().empty(); }));
    EXPECT_EQ(owner->Codes(), std::vector<uint32> { MessageWindow::DELETE_ME });
    window->Lock();
    window->Quit();
}

// The text "Short." needs far less room than 120 wide letters, so the width here can come only
// from the title.
TEST_F(MessageWindowTest, ALongTitleMakesTheWindowAtLeastAsWideAsTheTitleNeeds)
{
    std::string title(120, 'W');
    error_option right = { nullptr, nullptr, "OK" };
    auto* window
        = new MessageWindow(3, owner, BPoint(10, 10), title.c_str(), true, "Short.", nullptr, nullptr, &right, nullptr);
    ASSERT_TRUE(InputRobot::WaitIdle(window));
    auto [width, textWidth, buttonRight] = In(window, [&] {
        return std::tuple(
            window->Bounds().Width(), window->TextBox()->Frame().Width(), window->Button(2)->Frame().right);
    });
    // The text loses 3 pixels on each side, hence width - 6, and the button keeps its right
    // margin: at a width of 1000 the text is 994 wide and the button ends at 997.
    EXPECT_GE(width, title_width(title.c_str()));
    EXPECT_EQ(textWidth, width - 6) << "the text widens to the window";
    EXPECT_EQ(buttonRight, width - 3);
    window->Lock();
    window->Quit();
}

// A second request must find the open box and not make another, which the equal pointers show. The
// messages are passed to the application directly, on the test's thread, so their effect can be
// checked as soon as the call returns.
TEST_F(MessageWindowTest, TheApplicationOpensOneAboutBoxAndForgetsItWhenItCloses)
{
    app.AboutRequested();
    MessageWindow* about = app.AboutWindow();
    ASSERT_NE(about, nullptr);
    app.AboutRequested();
    EXPECT_EQ(app.AboutWindow(), about);
    ASSERT_TRUE(InputRobot::WaitIdle(about));
    EXPECT_EQ(std::string(about->Title()), "About Orvane");
    EXPECT_EQ(about->ID(), 2);
    std::string text = In(about, [&] { return std::string(about->TextBox()->TextView()->Text()); });
    EXPECT_EQ(text, app.InterfaceLabel(3200));
    EXPECT_EQ(In(about, [&] { return std::string(about->Button(2)->Label()); }), "  OK  ");
    EXPECT_EQ(about->Frame().LeftTop(), BPoint(50, 50));

    // DOOMED_FIELD carries the window to quit. Naming the owner first shows that the application
    // compares the pointer with its about box before it acts.
    BMessage doomed(MessageWindow::DELETE_ME);
    doomed.AddPointer(MessageWindow::DOOMED_FIELD, owner);
    app.MessageReceived(&doomed);
    EXPECT_EQ(app.AboutWindow(), about) << "a pointer to another window is not quit";
    BMessage right(MessageWindow::DELETE_ME);
    right.AddPointer(MessageWindow::DOOMED_FIELD, about);
    app.MessageReceived(&right);
    // The application has let go of the window, so the test neither locks nor quits it.
    EXPECT_EQ(app.AboutWindow(), nullptr);
}

TEST_F(MessageWindowTest, ANoticeComesInFrontOfASimulationWindowThatShowsAfterIt)
{
    BMessage notice = SimApp::NoticeMessage("Could not open the document.");
    ASSERT_TRUE(app.HandleDocumentMessage(&notice));
    MessageWindow* shownNotice = nullptr;
    // Walks the application's windows until an index has none. The cast picks out the message
    // window, since the owner is in the same process too.
    for (int32 i = 0; BWindow* window = app.WindowAt(i); i++)
        if (auto* candidate = dynamic_cast<MessageWindow*>(window))
            shownNotice = candidate;
    ASSERT_NE(shownNotice, nullptr);
    ASSERT_TRUE(InputRobot::WaitIdle(shownNotice));

    // Stands for the simulation window, which takes the focus when it shows itself.
    auto* later = new BWindow(BRect(40, 40, 400, 400), "Later", B_TITLED_WINDOW, 0);
    Open(later);
    later->Activate(true);
    // Locks the window for each look, because activation changes on the window's own thread.
    auto active = [&](BWindow* window) { return Locked(window, [&] { return window->IsActive(); }); };
    // Both halves are needed: the notice must have lost the focus first, or the last wait could
    // succeed without SIMULATION_SHOWN having done anything.
    ASSERT_TRUE(SpinUntil([&] { return active(later) && !active(shownNotice); }));

    BMessage shown(SIMULATION_SHOWN);
    EXPECT_TRUE(app.HandleDocumentMessage(&shown));
    EXPECT_TRUE(SpinUntil([&] { return active(shownNotice); }));
    Close(later);
    BMessage doomed(MessageWindow::DELETE_ME);
    doomed.AddPointer(MessageWindow::DOOMED_FIELD, shownNotice);
    EXPECT_TRUE(app.HandleDocumentMessage(&doomed));
}

} // namespace
