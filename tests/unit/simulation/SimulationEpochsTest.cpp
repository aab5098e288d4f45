#include "SimulationFixture.h"

namespace {

BMessage ChooseEpoch(int32 index)
{
    BMessage message('edep');
    message.AddInt32("index", index);
    return message;
}

TEST_F(SimulationTest, ChoosingAnEpochInTheListFocusesItAsOneUndoStep)
{
    OpenTemplate();
    AbEpoch* genesis = Focus();
    // Starting and pausing gives a second epoch, so that there is another row to choose from.
    Post('tgps');
    Post('tgps');
    AbEpoch* run = Focus();
    ASSERT_NE(run, genesis);
    long executed = simulation->GetUndoChain()->ExecutedCount();

    // A message without an index, or with one that names no row, does nothing.
    BMessage bare('edep');
    Post(&bare);
    BMessage beyond = ChooseEpoch(99);
    Post(&beyond);
    EXPECT_EQ(Focus(), run);
    EXPECT_EQ(simulation->GetUndoChain()->ExecutedCount(), executed);

    BMessage first = ChooseEpoch(0);
    Post(&first);
    EXPECT_EQ(Focus(), genesis);
    EXPECT_EQ(simulation->GetUndoChain()->ExecutedCount(), executed + 1);
    Post('undo');
    EXPECT_EQ(Focus(), run);
}

// Branching closes the parent to writing, as it now has a child that starts from its state; undo
// removes the branch and makes the parent writable again.
TEST_F(SimulationTest, ALogRequestBranchesAWritableCopyOfTheFocusEpoch)
{
    OpenTemplate();
    AbEpoch* genesis = Focus();
    Post('lgep');
    EXPECT_EQ(Focus()->Parent(), genesis);
    EXPECT_TRUE(Focus()->Writeable());
    EXPECT_FALSE(genesis->Writeable());
    EXPECT_EQ(CountBodies(), 2);
    Post('undo');
    EXPECT_EQ(Focus(), genesis);
    EXPECT_TRUE(genesis->Writeable());
}

// Where the first body of an epoch is, read under the epoch lock while the run goes on.
ThreeVector FirstBodyAt(EpochPortal* portal, AbEpoch* epoch)
{
    ThreeVector at;
    if (portal->ReadLock()) {
        at = epoch->RootSystem()->ChildAt(0)->Position();
        portal->ReadUnlock();
    }
    return at;
}

TEST_F(SimulationTest, WhileRunningALogRequestKeepsTheRunInTheFocusEpochAndTheListIsNotChosen)
{
    OpenTemplate();
    AbEpoch* genesis = Focus();
    Post('tgps');
    snooze(200000);
    Post('lgep');
    AbEpoch* logged = Focus()->Parent();
    AbEpoch* running = Focus();
    ASSERT_NE(logged, genesis);
    EXPECT_FALSE(logged->Writeable());
    ThreeVector loggedAt = FirstBodyAt(Portal(), logged);
    ThreeVector runningAt = FirstBodyAt(Portal(), running);
    snooze(300000);
    // The snapshot stays as it was logged; the bodies move on in the epoch the run is in.
    EXPECT_EQ(FirstBodyAt(Portal(), logged), loggedAt);
    EXPECT_NE(FirstBodyAt(Portal(), running), runningAt);

    // The list is out of use while running: a choice that arrives all the same is dropped.
    BMessage first = ChooseEpoch(0);
    Post(&first);
    EXPECT_EQ(Focus(), running);
    EXPECT_TRUE(simulation->IsRunning());
}

} // namespace
