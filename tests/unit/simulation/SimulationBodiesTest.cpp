/*
 * Drives the body controls of a simulation window with posted messages and typed keys, then reads
 * the outcome from the focus epoch, the menus and the undo chain. Each test starts from the
 * template, whose two bodies have the IDs 0 and 1. Post and Settle wait until the window is idle,
 * so a check sees the finished change. Menu items and text controls are read and set under the
 * window's lock.
 */
#include "SimulationFixture.h"

#include "Interface Widgets/NumberBox.h"
#include "Interface Widgets/NumberTextControl.h"
#include "Interface Widgets/StringTextControl.h"
#include "Interface Widgets/TextBox.h"
#include "model/Body.h"
#include "platform/interface/menus/Menu.h"
#include "platform/interface/menus/MenuField.h"
#include "platform/interface/menus/MenuItem.h"
#include "platform/interface/text/TextView.h"

namespace {

bool SameColor(rgb_color a, rgb_color b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
}

// Names the body by an int64 under BODY_ID, as the 'edbd', 'dlbd' and 'rel2' messages below need.
BMessage BodyMessage(uint32 what, long long id)
{
    BMessage message(what);
    message.AddInt64(BODY_ID, id);
    return message;
}

TEST_F(SimulationTest, NewBodiesTakeTheNextNameIDAndColourEvenAfterAnUndo)
{
    OpenTemplate();
    struct Expected {
        long nameIndex;
        long long id;
        rgb_color color;
    };
    // The template used two names and so two colours; an undone body keeps what it took.
    const Expected expected[]
        = { { 2, 2, { 49, 134, 255, 255 } }, { 3, 3, { 255, 56, 251, 255 } }, { 4, 4, { 255, 145, 81, 255 } } };
    for (int i = 0; i < 3; i++) {
        // This undo takes back the body with ID 3. The last one then gets ID 4 and not 3 again,
        // which leaves the bodies 0, 1, 2 and 4.
        if (i == 2)
            Post('undo');
        Post('nwbd');
        MassSystem* focus = Portal()->FocusSystem();
        SCOPED_TRACE(i);
        EXPECT_EQ(focus->ID(), expected[i].id);
        EXPECT_EQ(focus->Name(), app.BodyName(expected[i].nameIndex));
        EXPECT_TRUE(SameColor(focus->TrailColor(), expected[i].color));
        EXPECT_TRUE(SameColor(focus->DiscColor(), expected[i].color));
        EXPECT_EQ(focus->M(), 0);
        EXPECT_EQ(focus->RelativeTo(), -2);
        EXPECT_EQ(focus->Position().x, 0);
    }
    EXPECT_EQ(CountBodies(), 4);
    EXPECT_EQ(Body(3), nullptr);
    // The body menu lists the bodies in ID order before its separator and "New Body".
    BMenu* bodies = View<BMenuField>("Bodies Menu Field")->Menu();
    simulation->Lock();
    // Four bodies, the separator and "New Body" make six items. The body with ID 4 is at index 3,
    // since ID 3 is gone and leaves no gap.
    ASSERT_EQ(bodies->CountItems(), 6);
    EXPECT_STREQ(bodies->ItemAt(3)->Label(), app.BodyName(4));
    EXPECT_TRUE(bodies->ItemAt(3)->IsMarked());
    EXPECT_STREQ(bodies->ItemAt(5)->Label(), "New Body");
    simulation->Unlock();
}

TEST_F(SimulationTest, ANewBodyWhileRunningLeavesTheSimulationPausedByTheUser)
{
    OpenTemplate();
    Post('tgps');
    // The post before this one started the run. Adding a body stops it for good, unlike the delete
    // in the next test, after which the run goes on.
    Post('nwbd');
    EXPECT_FALSE(simulation->IsRunning());
    EXPECT_TRUE(simulation->UserPaused());
    EXPECT_EQ(CountBodies(), 3);
}

TEST_F(SimulationTest, DeletingTheFocusBodyFocusesTheNextAndTheLastLeavesANewOne)
{
    OpenTemplate();
    BMessage chooseFirst = BodyMessage('edbd', 0);
    Post(&chooseFirst);
    ASSERT_EQ(Portal()->FocusSystem()->ID(), 0);
    Post('tgps');
    Post('dlcb');
    // The running simulation stopped for the delete and went on after it.
    EXPECT_TRUE(simulation->IsRunning());
    EXPECT_EQ(CountBodies(), 1);
    EXPECT_EQ(Portal()->FocusSystem()->ID(), 1);

    // With the last body gone a new one takes its place, so the count stays 1. IDs 0 and 1 are
    // spent, hence ID 2 and the name at index 2.
    Post('dlcb');
    EXPECT_EQ(CountBodies(), 1);
    EXPECT_EQ(Portal()->FocusSystem()->ID(), 2);
    EXPECT_EQ(Portal()->FocusSystem()->Name(), app.BodyName(2));
    EXPECT_FALSE(simulation->IsRunning());
    EXPECT_TRUE(simulation->UserPaused());

    Post('undo');
    Post('undo');
    // The count is 1 on both sides of the second delete, so only the presence of ID 1 shows that
    // the undos brought the earlier body back.
    EXPECT_EQ(CountBodies(), 1);
    EXPECT_NE(Body(1), nullptr);
}

TEST_F(SimulationTest, BodyMessagesThatNameNoBodyAreIgnored)
{
    OpenTemplate();
    // The undo chain's count reveals a message that left a step behind without changing the number
    // of bodies.
    long before = simulation->GetUndoChain()->ExecutedCount();
    BMessage bare('edbd');
    Post(&bare);
    BMessage bareDelete('dlbd');
    Post(&bareDelete);
    BMessage bareRelative('rel2');
    Post(&bareRelative);
    BMessage unknown = BodyMessage('edbd', 77);
    Post(&unknown);
    BMessage unknownDelete = BodyMessage('dlbd', 77);
    Post(&unknownDelete);
    EXPECT_EQ(simulation->GetUndoChain()->ExecutedCount(), before);
    EXPECT_EQ(CountBodies(), 2);

    // The same kind of message with a known ID does delete, so the checks above do not pass merely
    // because 'dlbd' has no effect.
    BMessage deleteSecond = BodyMessage('dlbd', 1);
    Post(&deleteSecond);
    EXPECT_EQ(CountBodies(), 1);
}

TEST_F(SimulationTest, RelativeToAndRenamingKeepTheMenusInStep)
{
    OpenTemplate();
    BMessage chooseSirius = BodyMessage('edbd', 1);
    Post(&chooseSirius);
    BMessage relativeToSol = BodyMessage('rel2', 0);
    Post(&relativeToSol);
    EXPECT_EQ(Portal()->FocusSystem()->RelativeTo(), 0);
    BMenu* relativeTo = View<BMenuField>("Relative-to Menu Field")->Menu();
    BMenu* bodies = View<BMenuField>("Bodies Menu Field")->Menu();
    simulation->Lock();
    EXPECT_TRUE(relativeTo->ItemAt(0)->IsMarked());
    // A body is never its own reference.
    EXPECT_FALSE(relativeTo->ItemAt(1)->IsEnabled());
    simulation->Unlock();

    StringTextControl* name = View<TextBox>("Name Box")->TextControl();
    simulation->Lock();
    name->TextView()->SetText("Terra");
    name->MakeFocus(true);
    // The lock is released before the key is sent, so that the window's own thread can take it to
    // handle the key.
    simulation->Unlock();
    robot.Key(simulation, "\n");
    Settle();
    EXPECT_EQ(Portal()->FocusSystem()->Name(), "Terra");
    simulation->Lock();
    EXPECT_STREQ(bodies->ItemAt(1)->Label(), "Terra");
    EXPECT_TRUE(bodies->ItemAt(1)->IsMarked());
    EXPECT_STREQ(relativeTo->ItemAt(1)->Label(), "Terra");
    simulation->Unlock();
    // The first undo restores the name and the second the reference, so each edit was one step of
    // its own.
    Post('undo');
    EXPECT_EQ(Portal()->FocusSystem()->Name(), "Sirius");
    Post('undo');
    EXPECT_EQ(Portal()->FocusSystem()->RelativeTo(), -2);
}

TEST_F(SimulationTest, EditingWhilePausedBranchesOneEpochAndUndoRestoresTheBox)
{
    OpenTemplate();
    // Starting and then pausing the run leaves the focus on an epoch that is closed to writing,
    // which the edits below must leave as it is.
    Post('tgps');
    Post('tgps');
    AbEpoch* snapshot = Focus();
    ASSERT_FALSE(snapshot->Writeable());
    double oldMass = Portal()->FocusSystem()->M();
    NumberTextControl* mass = View<NumberBox>("Mass Box")->TextControl();

    for (const char* typed : { "5", "7" }) {
        simulation->Lock();
        mass->SetText(typed);
        mass->MakeFocus(true);
        simulation->Unlock();
        robot.Key(simulation, "\n");
        Settle();
    }
    // The first edit branched a writable child of the snapshot; the second stayed in it.
    EXPECT_EQ(Focus()->Parent(), snapshot);
    EXPECT_EQ(snapshot->CountChildren(), 1);
    EXPECT_TRUE(Focus()->Writeable());
    double uval = Portal()->FocusSystem()->MassUval();
    // MassUval converts the number in the box to the stored mass: a typed 7 is stored as 7 * uval,
    // and the box shows the stored mass divided by uval.
    EXPECT_DOUBLE_EQ(Portal()->FocusSystem()->M(), 7 * uval);
    EXPECT_FALSE(simulation->IsSaved());

    // One undo for each typed number; after the second the focus is back on the snapshot, so the
    // branch is left along with the first edit.
    Post('undo');
    Post('undo');
    EXPECT_EQ(Focus(), snapshot);
    EXPECT_EQ(Portal()->FocusSystem()->M(), oldMass);
    simulation->Lock();
    EXPECT_DOUBLE_EQ(mass->Number(), oldMass / uval);
    simulation->Unlock();
}

} // namespace
