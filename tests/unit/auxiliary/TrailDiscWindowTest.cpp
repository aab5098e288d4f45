/*
 * Opens a trail and disc window over an epoch with two bodies and checks both directions between
 * them: commands and notices must reach the title and controls, and clicks must reach the focus
 * body as undo steps. The window runs on its own thread, so the tests wait until it is idle after
 * a change and read its controls under its lock.
 */
#include "unit/interface/WindowFixture.h"

#include "Interface Widgets/ColorOnOffBox.h"
#include "Interface Widgets/MyCheckBox.h"
#include "Interface Widgets/MyColorControl.h"
#include "Interface Widgets/TrailDiscBox.h"
#include "Interface Widgets/TrailDiscWindow.h"
#include "app/SimApp.h"
#include "commands/EditFactories.h"
#include "commands/LockingCommand.h"
#include "commands/SetSystemToCommand.h"
#include "commands/UndoChain.h"
#include "model/Body.h"
#include "model/ChangeFlags.h"
#include "model/Epoch.h"
#include "model/EpochPortal.h"
#include "platform/app/AppDefs.h"
#include "platform/interface/WindowPlacement.h"
#include "support/Locked.h"

#include <atomic>

namespace {

// Counts the redisplays it is asked for.
class CountingTrailDiscWindow : public TrailDiscWindow {
public:
    using TrailDiscWindow::TrailDiscWindow;
    void MessageReceived(BMessage* message) override
    {
        // The comparison adds 0 or 1. The window's thread counts while the test's thread reads,
        // hence the atomic.
        redisplays += message->what == REDISPLAY;
        TrailDiscWindow::MessageReceived(message);
    }
    std::atomic<int> redisplays = 0;
};

class TrailDiscWindowTest : public WindowTest {
protected:
    TrailDiscWindowTest()
        : portal(&chain, &container)
    {
        auto* first = new Epoch;
        container.AddChild(first);
        first->RootSystem()->AddChild(
            new Body("Io", 1, rgb_color { 200, 40, 40, 255 }, rgb_color { 40, 200, 40, 255 }, ORIGIN_SYSTEM_ID));
        auto* europa
            = new Body("Europa", 2, rgb_color { 10, 20, 250, 255 }, rgb_color { 250, 250, 0, 255 }, ORIGIN_SYSTEM_ID);
        // Io's disc stays on, so the switch has to change when the focus moves from one body to
        // the other.
        europa->SetDiscOn(false);
        first->RootSystem()->AddChild(europa);
        portal.SetEpochTo(first);
        portal.SetSystemFromID(1);
        window = new CountingTrailDiscWindow(&portal, MakeTrailColorFactory(&portal), MakeTrailOnFactory(&portal),
            MakeDiscColorFactory(&portal), MakeDiscOnFactory(&portal), nullptr);
        // The epoch and body were chosen before the window existed, so it is told of everything
        // once to fill its title and controls.
        window->Changed(ALL_CHANGED);
        Open(window);
        robot.Activate(window);
    }
    ~TrailDiscWindowTest() override
    {
        // Quit needs the window locked and destroys it. Here in the destructor's body that comes
        // before the portal, chain and epochs it works with are gone.
        window->Lock();
        window->Quit();
    }
    void Run(std::unique_ptr<LCommand> command)
    {
        // The command runs on the calling thread, but the window redisplays on its own, so a test
        // may look at the controls only after the wait.
        LockingCommand::Run(std::move(command), &portal, true);
        InputRobot::WaitIdle(window);
    }
    void Undo()
    {
        chain.Undo();
        InputRobot::WaitIdle(window);
    }
    MassSystem* Focus() { return portal.FocusSystem(); }
    ColorOnOffBox* Trail() { return window->Box()->TrailBox(); }
    ColorOnOffBox* Disc() { return window->Box()->DiscBox(); }
    rgb_color Shown(ColorOnOffBox* box)
    {
        return Locked(window, [&] { return box->ColorControl()->ValueAsColor(); });
    }
    bool Checked(ColorOnOffBox* box)
    {
        return Locked(window, [&] { return box->CheckBox()->Value() == B_CONTROL_ON; });
    }

    SimApp app;
    // Members are destroyed in reverse order: the portal goes first, then the chain with its
    // commands, and the epoch tree last.
    Epoch container;
    UndoChain chain;
    EpochPortal portal;
    CountingTrailDiscWindow* window;
};

bool SameRGB(rgb_color a, rgb_color b)
{
    // Alpha is left out of the comparison.
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

TEST_F(TrailDiscWindowTest, ShowsTheFocusSystemAndFollowsAnotherChosen)
{
    EXPECT_STREQ(window->Title(), "Display options for Io");
    EXPECT_TRUE(SameRGB(Shown(Trail()), rgb_color { 200, 40, 40, 255 }));
    EXPECT_TRUE(SameRGB(Shown(Disc()), rgb_color { 40, 200, 40, 255 }));
    EXPECT_TRUE(Checked(Disc()));
    EXPECT_EQ(chain.CountCommands(), 0) << "filling the controls edits nothing";
    Run(std::make_unique<SetSystemToCommand>(&portal, 2));
    EXPECT_STREQ(window->Title(), "Display options for Europa");
    EXPECT_TRUE(SameRGB(Shown(Trail()), rgb_color { 10, 20, 250, 255 }));
    EXPECT_FALSE(Checked(Disc()));
    EXPECT_TRUE(Checked(Trail()));
}

TEST_F(TrailDiscWindowTest, AChosenColourAndASwitchAreOneUndoStepEach)
{
    MyColorControl* colors = Trail()->ColorControl();
    robot.Click(colors, BPoint(30, 8));
    rgb_color chosen = Focus()->TrailColor();
    // The test fixes no exact colour for the clicked point, only that it differs from the old one
    // and that body and control agree.
    EXPECT_FALSE(SameRGB(chosen, rgb_color { 200, 40, 40, 255 }));
    EXPECT_TRUE(SameRGB(chosen, Shown(Trail())));
    EXPECT_EQ(chain.CountCommands(), 1);

    MyCheckBox* draw = Disc()->CheckBox();
    robot.Click(draw, BPoint(5, 5));
    EXPECT_FALSE(Focus()->DiscOn());
    EXPECT_EQ(chain.CountCommands(), 2);

    // Steps come back in reverse order: the first undo restores the disc switch, the second the
    // trail colour.
    Undo();
    EXPECT_TRUE(Focus()->DiscOn());
    EXPECT_TRUE(Checked(Disc()));
    Undo();
    EXPECT_TRUE(SameRGB(Focus()->TrailColor(), rgb_color { 200, 40, 40, 255 }));
    EXPECT_TRUE(SameRGB(Shown(Trail()), rgb_color { 200, 40, 40, 255 }));
}

TEST_F(TrailDiscWindowTest, NoticesBeforeTheWindowRunsMakeOneRedisplay)
{
    int before = window->redisplays;
    // While the test holds the lock, the window's thread can't handle a message, so all three
    // notices are in before the first redisplay can run.
    window->Lock();
    window->Changed(TRAIL_DISC_CHANGED);
    window->Changed(NAME_CHANGED);
    window->Changed(TRAIL_DISC_CHANGED);
    // Set after the last notice, the name still shows up in the title, because the redisplay reads
    // the body when it runs and not when it was asked for.
    Focus()->SetName("Ganymede");
    window->Unlock();
    InputRobot::WaitIdle(window);
    EXPECT_EQ(window->redisplays, before + 1);
    EXPECT_STREQ(window->Title(), "Display options for Ganymede");
}

TEST_F(TrailDiscWindowTest, ALongerNameWidensTheWindowAndAShorterOneNeverNarrowsIt)
{
    float width = window->Frame().Width();
    window->Lock();
    window->NewBodyName("A body with a name much longer than the window is wide");
    window->Unlock();
    float wide = window->Frame().Width();
    EXPECT_GT(wide, width);
    // The window grows just as far as its title needs.
    EXPECT_FLOAT_EQ(wide, title_width(window->Title()));
    window->Lock();
    window->NewBodyName("Io");
    window->Unlock();
    EXPECT_FLOAT_EQ(window->Frame().Width(), wide);
    // A request to quit only hides the window, so it still exists for the fixture's destructor to
    // lock and quit.
    window->PostMessage(B_QUIT_REQUESTED);
    InputRobot::WaitIdle(window);
    EXPECT_TRUE(window->IsHidden());
}

} // namespace
