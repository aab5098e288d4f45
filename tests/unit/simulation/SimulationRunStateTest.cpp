/*
 * Drives a simulation window through Go, Pause, undo and redo and checks the state each of them
 * leaves. The tests post messages to the window, with 'tgps' switching between Go and the user's
 * pause, then look at the pause count, the focused epoch and the labels on show. Pauses are
 * counted: the simulation runs at zero, and UserPaused tells the user's own pause from one made by
 * the program. Go also puts a new epoch in focus, so the tests follow parent links to see which
 * epoch a run came from.
 */
#include "SimulationFixture.h"

#include "model/ChangeFlags.h"
#include "platform/app/Messenger.h"
#include "platform/interface/controls/Button.h"

#include "Interface Widgets/NumberBox.h"
#include "display/Display.h"
#include "platform/interface/menus/Menu.h"
#include "platform/interface/menus/MenuBar.h"
#include "platform/interface/menus/MenuItem.h"

#include <string>
#include <thread>

namespace {

// What the Go item of a display's Simulation menu says, once the display has read its
// messages.
std::string DisplayGoLabel(Display* display)
{
    EXPECT_TRUE(InputRobot::WaitIdle(display));
    display->Lock();
    auto* bar = dynamic_cast<BMenuBar*>(display->FindView("Main Menu Bar"));
    BMenuItem* item = nullptr;
    // Stops at the first menu that holds the command. Without a bar the loop is skipped, so the
    // caller gets the "(no Go item)" text and a readable mismatch, not a crash.
    for (int32 i = 0; bar && item == nullptr && i < bar->CountItems(); i++)
        if (BMenu* menu = bar->ItemAt(i)->Submenu())
            item = menu->FindItem(SimApp::TOGGLE_GO);
    // Copied into a string of our own while the display is locked, since the pointer Label gives
    // belongs to the item.
    std::string label = item ? item->Label() : "(no Go item)";
    display->Unlock();
    return label;
}

TEST_F(SimulationTest, ANewSimulationIsPausedByTheUserAndShowsGo)
{
    OpenTemplate();
    EXPECT_STREQ(simulation->Title(), "New Simulation");
    EXPECT_FALSE(simulation->IsHidden());
    // The count starts at 1, not 0, and that one pause is the user's, so a single Go is enough to
    // start the run.
    EXPECT_EQ(simulation->PauseCount(), 1);
    EXPECT_TRUE(simulation->UserPaused());
    EXPECT_STREQ(View<BButton>("Pause/Go Button")->Label(), "Go");
    EXPECT_TRUE(simulation->IsNewlyCreated());
    EXPECT_TRUE(simulation->IsSaved());
    // The build chain's steps went through the relay, then the window told it once that it
    // had shown itself, and nothing else was asked of it.
    EXPECT_TRUE(SpinUntil([&] { return relay->shown == 1; }));
    EXPECT_TRUE(relay->Received().empty());
    EXPECT_EQ(CountBodies(), 2);
}

TEST_F(SimulationTest, EachGoBranchesTheEpochItRunsInAndPauseFreezesIt)
{
    OpenTemplate();
    AbEpoch* genesis = Focus();
    ASSERT_TRUE(genesis->Writeable());

    // From here the epochs form a chain: Go hangs firstRun under genesis, and the Go after the
    // pause hangs another under firstRun. An epoch stops being writeable once a run has branched
    // from it.
    Post('tgps');
    EXPECT_TRUE(simulation->IsRunning());
    EXPECT_STREQ(View<BButton>("Pause/Go Button")->Label(), "Pause");
    AbEpoch* firstRun = Focus();
    EXPECT_EQ(firstRun->Parent(), genesis);
    EXPECT_FALSE(genesis->Writeable());
    EXPECT_TRUE(firstRun->Writeable());
    EXPECT_EQ(firstRun->Circumstance(), genesis->Circumstance());
    EXPECT_EQ(Portal()->RootEpoch()->CountChildren(), 1);

    Post('tgps');
    EXPECT_FALSE(simulation->IsRunning());
    EXPECT_TRUE(simulation->UserPaused());
    EXPECT_STREQ(View<BButton>("Pause/Go Button")->Label(), "Go");
    // The pause itself freezes the run's epoch, before anything branches from it. That is why the
    // next Go needs a new child and doesn't go on in this one.
    EXPECT_FALSE(firstRun->Writeable());
    EXPECT_TRUE(View<BButton>("Now")->IsEnabled());

    Post('tgps');
    EXPECT_TRUE(simulation->IsRunning());
    EXPECT_EQ(Focus()->Parent(), firstRun);
    EXPECT_FALSE(View<BButton>("Now")->IsEnabled());
}

TEST_F(SimulationTest, DisplaysHearOfEveryGoAndPause)
{
    OpenTemplate();
    ASSERT_EQ(simulation->CountDisplays(), 1);
    Display* first = simulation->DisplayAt(0);
    EXPECT_EQ(DisplayGoLabel(first), "Go");
    Post('tgps');
    EXPECT_EQ(DisplayGoLabel(first), "Pause");
    // A display opened while running is told so at once.
    BMessage open('nwds');
    open.AddInt32(DISPLAY_TYPE_NAME, 1);
    Post(&open);
    ASSERT_EQ(simulation->CountDisplays(), 2);
    EXPECT_EQ(DisplayGoLabel(simulation->DisplayAt(1)), "Pause");
    // Undo pauses the run as Pause does.
    Post('undo');
    EXPECT_EQ(DisplayGoLabel(first), "Go");
    EXPECT_EQ(DisplayGoLabel(simulation->DisplayAt(1)), "Go");
}

TEST_F(SimulationTest, TheTimeBoxFollowsARunningClock)
{
    OpenTemplate();
    auto* time = View<NumberBox>("Time Box");
    ASSERT_NE(time, nullptr);
    // The running clock changes the box from the window's side, so the text is copied under the
    // window's lock.
    auto shown = [&] {
        simulation->Lock();
        std::string text = time->Text();
        simulation->Unlock();
        return text;
    };
    std::string atGo = shown();
    Post('tgps');
    ASSERT_TRUE(simulation->IsRunning());
    // One change could be a single refresh at Go. The second wait below, against the text just
    // read, shows that the box keeps following.
    EXPECT_TRUE(SpinUntil([&] { return shown() != atGo; }));
    std::string running = shown();
    EXPECT_TRUE(SpinUntil([&] { return shown() != running; }));
    EXPECT_TRUE(simulation->IsRunning());
    // Paused, it shows the time the run reached and stays there.
    Post('tgps');
    std::string paused = shown();
    EXPECT_NE(paused, atGo);
    // 1.2 seconds, given in microseconds, in which a clock still running would get the chance to
    // change the text.
    snooze(1200000);
    EXPECT_EQ(shown(), paused);
}

TEST_F(SimulationTest, NestedPausesRestartTheRunOnlyWhenTheLastEnds)
{
    OpenTemplate();
    Post('tgps');
    ASSERT_TRUE(simulation->IsRunning());
    // Pause and UnPause are called directly here, not posted, so the test holds the window's lock
    // around them. The count goes from 0 to 2, and the matching two UnPause calls take it back to
    // 0, where the run starts again.
    simulation->Lock();
    simulation->Pause();
    simulation->Pause();
    simulation->Unlock();
    EXPECT_EQ(simulation->PauseCount(), 2);
    // Paused, but not by the user: Go does nothing, and 'psur' makes it the user's pause.
    Post('tgps');
    EXPECT_EQ(simulation->PauseCount(), 2);
    simulation->Lock();
    simulation->UnPause();
    simulation->UnPause();
    simulation->Unlock();
    EXPECT_TRUE(simulation->IsRunning());
    // Sent while the simulation runs, so it adds the one pause itself: the count goes from 0 to 1,
    // and that pause is the user's.
    Post('psur');
    EXPECT_EQ(simulation->PauseCount(), 1);
    EXPECT_TRUE(simulation->UserPaused());
}

TEST_F(SimulationTest, UndoWhileRunningPausesAndGoResumes)
{
    OpenTemplate();
    AbEpoch* genesis = Focus();
    Post('tgps');
    ASSERT_TRUE(simulation->IsRunning());
    // One message does two things: it pauses the run and takes back the branch Go made. Redo below
    // brings the branch back but doesn't start it; that takes another Go.
    Post('undo');
    EXPECT_FALSE(simulation->IsRunning());
    EXPECT_TRUE(simulation->UserPaused());
    // The epoch Go branched is undone: the focus is back on the one it was copied from.
    EXPECT_EQ(Focus(), genesis);
    EXPECT_TRUE(genesis->Writeable());
    Post('redo');
    EXPECT_FALSE(simulation->IsRunning());
    EXPECT_EQ(Focus()->Parent(), genesis);
    Post('tgps');
    EXPECT_TRUE(simulation->IsRunning());
}

TEST_F(SimulationTest, ABurstOfNoticesFromAnyThreadGivesOneRepaint)
{
    OpenTemplate();
    int before = simulation->repaints;
    simulation->repaintedFlags = 0;
    // With the window held, nothing is repainted until every notice is in.
    simulation->Lock();
    // The threads are joined while this thread still holds the window's lock, so Changed must not
    // wait for that lock, or join would never return. The 4 threads send 1000 notices each; all
    // 4000 must end in one repaint whose flags are the four kinds combined.
    std::vector<std::thread> threads;
    for (long flag : { MASS_CHANGED, RADIUS_CHANGED, NAME_CHANGED, TIME_CHANGED })
        threads.emplace_back([this, flag] {
            for (int i = 0; i < 1000; i++)
                simulation->Changed(flag);
        });
    for (std::thread& thread : threads)
        thread.join();
    simulation->Unlock();
    Settle();
    EXPECT_EQ(simulation->repaints - before, 1);
    EXPECT_EQ(simulation->repaintedFlags, MASS_CHANGED | RADIUS_CHANGED | NAME_CHANGED | TIME_CHANGED);
}

TEST_F(SimulationTest, PauseAndRestAnswerOnlyWhenAskedToReply)
{
    OpenTemplate();
    Post('tgps');
    // Without "Reply" they do nothing.
    Post('psar');
    Post('rest');
    EXPECT_TRUE(simulation->IsRunning());

    BMessenger messenger(nullptr, simulation);
    BMessage ask('psar');
    BMessage done('done');
    ask.AddMessage(REPLY, &done);
    BMessage reply;
    // Waits up to 5 seconds for delivery and as long for the answer. The answer is the message
    // packed under REPLY, here 'done', and once it is in, the pause can be checked without
    // settling first.
    ASSERT_EQ(messenger.SendMessage(&ask, &reply, 5000000, 5000000), B_OK);
    EXPECT_EQ(reply.what, uint32('done'));
    EXPECT_EQ(simulation->PauseCount(), 1);
    // This pause counts like any other but isn't the user's. 'gook' below ends it, taking the
    // count from 1 back to 0.
    EXPECT_FALSE(simulation->UserPaused());

    BMessage go('gook');
    BMessage gone('gone');
    go.AddMessage(REPLY, &gone);
    ASSERT_EQ(messenger.SendMessage(&go, &reply, 5000000, 5000000), B_OK);
    EXPECT_EQ(reply.what, uint32('gone'));
    EXPECT_TRUE(simulation->IsRunning());
}

} // namespace
