/*
 * Checks the two commands that move the focus between epochs, choosing a row and branching a copy,
 * and that undo returns to the epoch before.
 */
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

} // namespace
