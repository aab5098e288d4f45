/*
 * Runs commands that add, delete and focus systems through an undo chain and checks the tree, the
 * focus, the observer's flags and the moment a body is destroyed. Bodies made by AddCounted share
 * one counter, which shows who owns them: a command holds a body while its addition is undone or
 * its deletion is in force, and the tree holds it otherwise. TakeFlags reports only what changed
 * since the previous call, so the order of checks within a test matters.
 */
#include "CommandFixture.h"

#include "commands/DeleteSystemCommand.h"
#include "commands/NewSystemCommand.h"
#include "commands/SetSystemToCommand.h"
#include "model/CompositeSystem.h"

namespace {

class SystemCommandsTest : public CommandFixture {
protected:
    // The command takes the body by unique_ptr, so afterwards a test can reach it only by ID
    // through System().
    void AddCounted(long long id, long long parentID)
    {
        Run(std::make_unique<NewSystemCommand>(&portal, std::make_unique<CountedBody>(id, &destroyed), parentID));
    }

    // What a collision does to an absorbed body: removed outside the history, destroyed.
    void Absorb(long long id, long long survivorID) { DeleteSystemCommand(&portal, id, survivorID).Execute(); }

    // A count rather than a flag, so that a body destroyed twice would show up as 2.
    int destroyed = 0;
};

TEST_F(SystemCommandsTest, NewSystemIsAddedAndFocusedAndUndoneExactly)
{
    AddCounted(7, ROOT_SYSTEM_ID);
    // The address is kept to prove that Redo puts the same object back and not a copy.
    MassSystem* added = System(7);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(Focus(), added);
    EXPECT_EQ(observer.TakeFlags(), SYSTEM_ADDED | FOCUS_SYSTEM_CHANGED);

    chain.Undo();
    EXPECT_EQ(System(7), nullptr);
    EXPECT_EQ(Focus()->ID(), 1);
    EXPECT_EQ(observer.TakeFlags(), SYSTEM_REMOVED | FOCUS_SYSTEM_CHANGED);

    chain.Redo();
    EXPECT_EQ(System(7), added);
    EXPECT_EQ(Focus(), added);
    EXPECT_EQ(destroyed, 0);
}

TEST_F(SystemCommandsTest, UndoneNewSystemIsDestroyedOnceWhenItsCommandIsDiscarded)
{
    AddCounted(7, ROOT_SYSTEM_ID);
    chain.Undo();
    EXPECT_EQ(destroyed, 0);
    // A new command after an undo discards the redo history. The undone addition goes, and the
    // body it still held goes with it.
    Run(std::make_unique<SetSystemToCommand>(&portal, 2));
    EXPECT_EQ(destroyed, 1);
}

TEST_F(SystemCommandsTest, NewSystemUnderAMissingParentAddsNothing)
{
    AddCounted(7, 99);
    EXPECT_EQ(System(7), nullptr);
    EXPECT_EQ(Focus()->ID(), 1);
    EXPECT_EQ(observer.TakeFlags(), SYSTEM_ADDED);
    // Nothing was added, so Undo must not take anything away: the three systems of the starting
    // tree remain.
    chain.Undo();
    EXPECT_EQ(first->RootSystem()->CountChildren(), 3);
    chain.Redo();
    EXPECT_EQ(System(7), nullptr);
    EXPECT_EQ(destroyed, 0);
    Run(std::make_unique<SetSystemToCommand>(&portal, 2));
    // The addition is in its executed state here, so the new command did not discard it. Lowering
    // the limit to 1 drops it as the older of two, and the body that never entered the tree dies
    // with it.
    chain.SetMaxUndoLevel(1);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(SystemCommandsTest, DeletingTheFocusFocusesTheSystemTheCallerNamed)
{
    MassSystem* body1 = System(1);
    Run(std::make_unique<DeleteSystemCommand>(&portal, 1, 3));
    EXPECT_EQ(System(1), nullptr);
    // Reading body1 after the deletion is valid because the command keeps the detached body alive.
    EXPECT_EQ(body1->Parent(), nullptr);
    EXPECT_EQ(Focus()->ID(), 3);
    EXPECT_EQ(observer.TakeFlags(), SYSTEM_REMOVED | FOCUS_SYSTEM_CHANGED);

    chain.Undo();
    EXPECT_EQ(System(1), body1);
    EXPECT_EQ(body1->Parent(), first->RootSystem());
    EXPECT_EQ(Focus(), body1);
    EXPECT_EQ(observer.TakeFlags(), SYSTEM_ADDED | FOCUS_SYSTEM_CHANGED);
}

TEST_F(SystemCommandsTest, NewFocusNamedInsideTheDeletedSystemIsNoFocus)
{
    // The named successor is the deleted system itself, so it can no longer be found and the focus
    // ends up empty. Undo still restores the old focus.
    Run(std::make_unique<DeleteSystemCommand>(&portal, 1, 1));
    EXPECT_EQ(Focus()->ID(), NULL_SYSTEM_ID);
    chain.Undo();
    EXPECT_EQ(Focus(), System(1));
}

TEST_F(SystemCommandsTest, DeletingAnotherSystemLeavesTheFocus)
{
    // The focus is on 1, outside the deleted system, so the successor 3 is not used and no focus
    // change is reported.
    Run(std::make_unique<DeleteSystemCommand>(&portal, 2, 3));
    EXPECT_EQ(Focus()->ID(), 1);
    EXPECT_EQ(observer.TakeFlags(), SYSTEM_REMOVED);
}

TEST_F(SystemCommandsTest, DeletingACompositeThatHoldsTheFocusMovesTheFocus)
{
    auto group = std::make_unique<CompositeSystem>("Group", 10, rgb_color {}, rgb_color {}, ORIGIN_SYSTEM_ID);
    group->AddChild(MakeBody(11, ThreeVector()).release());
    first->RootSystem()->AddChild(group.release());
    // The focus is the child 11, not the composite 10 that gets deleted, so the command has to
    // notice a focus anywhere below the system it removes.
    portal.SetSystemFromID(11);

    Run(std::make_unique<DeleteSystemCommand>(&portal, 10, 2));
    EXPECT_EQ(Focus()->ID(), 2);
    chain.Undo();
    EXPECT_EQ(Focus()->ID(), 11);
}

TEST_F(SystemCommandsTest, DeletingWhatIsNotThereChangesAndReportsNothing)
{
    // 99 names no system, and the root cannot be deleted. Either way Undo must be as empty as
    // Execute was.
    for (long long id : { 99LL, ROOT_SYSTEM_ID }) {
        SCOPED_TRACE(id);
        Run(std::make_unique<DeleteSystemCommand>(&portal, id, 2));
        EXPECT_EQ(observer.TakeFlags(), 0);
        chain.Undo();
        EXPECT_EQ(observer.TakeFlags(), 0);
        EXPECT_EQ(first->RootSystem()->CountChildren(), 3);
        EXPECT_EQ(Focus()->ID(), 1);
    }
}

TEST_F(SystemCommandsTest, DeletedSystemBelongsToTheCommandUntilItIsDiscarded)
{
    AddCounted(7, ROOT_SYSTEM_ID);
    Run(std::make_unique<DeleteSystemCommand>(&portal, 7, 1));
    chain.Undo();
    chain.Redo();
    EXPECT_EQ(destroyed, 0);
    // The deletion falls out of the history once a hundred newer steps follow it.
    for (int i = 0; i < 99; i++)
        Run(std::make_unique<SetSystemToCommand>(&portal, 2));
    // The addition, the deletion and 99 focus steps make 101 commands, so the limit of 100 has
    // dropped only the addition. The deletion is now the oldest and still holds the body.
    EXPECT_EQ(destroyed, 0);
    Run(std::make_unique<SetSystemToCommand>(&portal, 3));
    EXPECT_EQ(destroyed, 1);
}

TEST_F(SystemCommandsTest, UndoingTheDeletionGivesTheSystemBackToTheTree)
{
    AddCounted(7, ROOT_SYSTEM_ID);
    Run(std::make_unique<DeleteSystemCommand>(&portal, 7, 1));
    chain.Undo();
    // This discards the undone deletion. The body is back in the tree, so the command must not
    // destroy it.
    Run(std::make_unique<SetSystemToCommand>(&portal, 2));
    EXPECT_EQ(destroyed, 0);
    MassSystem* body = System(7);
    ASSERT_NE(body, nullptr);
    // Removing and deleting the body by hand shows that the tree was its sole owner: the count
    // reaches exactly 1.
    first->RootSystem()->RemoveChild(body);
    delete body;
    EXPECT_EQ(destroyed, 1);
}

TEST_F(SystemCommandsTest, HistoryOutlivesABodyThatACollisionAbsorbed)
{
    AddCounted(7, ROOT_SYSTEM_ID);
    Run(std::make_unique<SetSystemToCommand>(&portal, 2));
    // The temporary command is not in the chain and dies at the end of its statement, taking the
    // body with it. The commands in the history now refer to a system that no longer exists.
    Absorb(7, 2);
    EXPECT_EQ(destroyed, 1);

    chain.Undo();
    // This undo would return the focus to 7, which is gone, so there is no focus.
    EXPECT_EQ(Focus()->ID(), NULL_SYSTEM_ID);
    chain.Undo();
    EXPECT_EQ(first->RootSystem()->CountChildren(), 3);
    chain.Redo();
    EXPECT_EQ(System(7), nullptr);
    chain.Undo();
    // Both undone commands are discarded here. The count staying at 1 shows that neither destroys
    // the body again.
    Run(std::make_unique<SetSystemToCommand>(&portal, 3));
    EXPECT_EQ(destroyed, 1);
}

TEST_F(SystemCommandsTest, EditOfAReadOnlyEpochLandsInABranchedCopy)
{
    // With the epoch read-only, the new system goes into a branch that becomes a child of the
    // epoch, and the focus moves there.
    first->SetWriteable(false);
    AddCounted(7, ROOT_SYSTEM_ID);
    AbEpoch* branch = BranchOfFirst();
    ASSERT_NE(branch, nullptr);
    EXPECT_NE(branch->SystemFromID(7), nullptr);
    EXPECT_EQ(first->SystemFromID(7), nullptr);
    EXPECT_EQ(Focus()->ID(), 7);

    chain.Undo();
    EXPECT_EQ(first->CountChildren(), 0);
    EXPECT_EQ(FocusEpoch(), first);
    EXPECT_FALSE(first->Writeable());
    EXPECT_EQ(Focus()->ID(), 1);

    chain.Redo();
    EXPECT_EQ(first->CountChildren(), 1);
    // Redo attaches the same branch again rather than making another copy, so pointers to it stay
    // valid.
    EXPECT_EQ(first->ChildAt(0), branch);
    EXPECT_EQ(FocusEpoch(), branch);
    EXPECT_EQ(destroyed, 0);
}

} // namespace
