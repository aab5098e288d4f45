/*
 * Exercises the commands that branch, delete, rename and choose epochs, checking the tree, the
 * focus, the names and the told flags after running, undoing and redoing them. The commands go
 * through the fixture's Run and enter the undo chain, while the set-up changes the tree and the
 * focus directly and leaves no steps behind. Epochs are compared by pointer, so a restored epoch
 * must be the same object and not a copy. A deleted epoch belongs to its command until an undo
 * returns it to the tree.
 */
#include "CommandFixture.h"

#include "commands/DeleteEpochCommand.h"
#include "commands/NewEpochCommand.h"
#include "commands/SetEpochNameCommand.h"
#include "commands/SetEpochToCommand.h"

namespace {

std::vector<AbEpoch*> ChildrenOf(const AbEpoch* epoch)
{
    std::vector<AbEpoch*> children;
    for (long i = 0; i < epoch->CountChildren(); i++)
        children.push_back(epoch->ChildAt(i));
    return children;
}

// An epoch that counts how often epochs of its kind are destroyed.
class CountedEpoch : public Epoch {
public:
    explicit CountedEpoch(int* destroyed)
        : destroyed(destroyed)
    {
    }
    ~CountedEpoch() override { ++*destroyed; }

private:
    int* destroyed;
};

class EpochCommandsTest : public CommandFixture {
protected:
    // Without ownName the new epoch goes by its parent's name. The parent owns it from AddChild
    // on, so the tests keep plain pointers.
    Epoch* AddEpoch(AbEpoch* parent, const char* ownName = nullptr)
    {
        auto* epoch = new Epoch;
        if (ownName != nullptr)
            epoch->SetName(ownName);
        parent->AddChild(epoch);
        return epoch;
    }

    void Delete(AbEpoch* epoch) { Run(std::make_unique<DeleteEpochCommand>(&portal, epoch)); }

    // Deletes the focused epoch doomed, then undoes that.
    void ExpectDeletionFocuses(AbEpoch* doomed, AbEpoch* expected)
    {
        // The focus is set directly, so the deletion is the newest step and the single undo below
        // takes back both the removal and the move of the focus.
        portal.SetEpochTo(doomed);
        AbEpoch* parent = doomed->Parent();
        const std::vector<AbEpoch*> siblings = ChildrenOf(parent);
        const std::vector<AbEpoch*> children = ChildrenOf(doomed);

        Delete(doomed);
        EXPECT_EQ(FocusEpoch(), expected);
        EXPECT_EQ(observer.TakeFlags(), EPOCH_REMOVED | SetEpochToCommand::DEFAULT_FLAGS);
        chain.Undo();
        EXPECT_EQ(FocusEpoch(), doomed);
        EXPECT_EQ(ChildrenOf(parent), siblings);
        EXPECT_EQ(ChildrenOf(doomed), children);
    }
};

TEST_F(EpochCommandsTest, BranchIsAWritableChildThatUndoRemovesAndRedoAddsAgain)
{
    first->SetTime(42);
    Run(std::make_unique<NewEpochCommand>(&portal));
    AbEpoch* branch = BranchOfFirst();
    ASSERT_NE(branch, nullptr);
    EXPECT_EQ(branch->Time(), 42);
    // The focus stays on body 1 but now means the branch's own copy of it, found by ID.
    EXPECT_EQ(Focus(), branch->SystemFromID(1));
    EXPECT_EQ(observer.TakeFlags(), EPOCH_ADDED | NewEpochCommand::BRANCH_FLAGS);

    chain.Undo();
    EXPECT_EQ(first->CountChildren(), 0);
    EXPECT_EQ(FocusEpoch(), first);
    EXPECT_TRUE(first->Writeable());
    EXPECT_EQ(Focus(), first->SystemFromID(1));
    EXPECT_EQ(observer.TakeFlags(), EPOCH_REMOVED | NewEpochCommand::BRANCH_FLAGS);

    chain.Redo();
    EXPECT_EQ(ChildrenOf(first), std::vector<AbEpoch*> { branch });
    EXPECT_EQ(FocusEpoch(), branch);
}

TEST_F(EpochCommandsTest, BranchOfTheNullEpochDoesNothing)
{
    portal.SetEpochTo(nullptr);
    Run(std::make_unique<NewEpochCommand>(&portal));
    chain.Undo();
    EXPECT_EQ(observer.TakeFlags(), 0);
    EXPECT_EQ(chain.CountCommands(), 1);
}

TEST_F(EpochCommandsTest, DeletedEpochsChildrenTakeItsPlaceAndKeepTheirNames)
{
    Epoch* before = AddEpoch(first, "Before");
    Epoch* doomed = AddEpoch(first, "Doomed");
    Epoch* after = AddEpoch(first, "After");
    // doomed gets two nameless children around a named one, and a nameless grandchild that gets
    // its name through inheriting.
    Epoch* inheriting = AddEpoch(doomed);
    Epoch* named = AddEpoch(doomed, "Named");
    Epoch* last = AddEpoch(doomed);
    Epoch* grandchild = AddEpoch(inheriting);

    Delete(doomed);
    // The children enter at index 1, where doomed stood, in their own order, and after moves from
    // index 2 to 4.
    EXPECT_EQ(ChildrenOf(first), (std::vector<AbEpoch*> { before, inheriting, named, last, after }));
    EXPECT_EQ(doomed->Parent(), nullptr);
    EXPECT_EQ(doomed->CountChildren(), 0);
    EXPECT_EQ(inheriting->Parent(), first);
    // Left nameless, this child would now show "First", so the deletion gives it the name it
    // showed before as its own. The grandchild still inherits that name through it.
    EXPECT_EQ(inheriting->Name(), "Doomed");
    EXPECT_FALSE(inheriting->NameFromParent());
    EXPECT_EQ(named->Name(), "Named");
    EXPECT_EQ(last->Name(), "Doomed");
    EXPECT_EQ(grandchild->Name(), "Doomed");
    EXPECT_EQ(FocusEpoch(), first);
    EXPECT_EQ(observer.TakeFlags(), EPOCH_REMOVED);

    chain.Undo();
    EXPECT_EQ(ChildrenOf(first), (std::vector<AbEpoch*> { before, doomed, after }));
    EXPECT_EQ(ChildrenOf(doomed), (std::vector<AbEpoch*> { inheriting, named, last }));
    EXPECT_EQ(doomed->Parent(), first);
    for (AbEpoch* child : ChildrenOf(doomed))
        EXPECT_EQ(child->Parent(), doomed);
    EXPECT_TRUE(inheriting->NameFromParent());
    EXPECT_FALSE(named->NameFromParent());
    EXPECT_TRUE(last->NameFromParent());
    EXPECT_EQ(observer.TakeFlags(), EPOCH_ADDED);

    // Renaming the restored epoch renames the children that follow it again.
    doomed->SetName("Renamed");
    EXPECT_EQ(inheriting->Name(), "Renamed");
    EXPECT_EQ(grandchild->Name(), "Renamed");
    EXPECT_EQ(last->Name(), "Renamed");
}

TEST_F(EpochCommandsTest, ChildrenOfAnInheritingEpochFollowItsParentAfterTheDeletion)
{
    Epoch* doomed = AddEpoch(first);
    Epoch* child = AddEpoch(doomed);
    Delete(doomed);
    // doomed had no name of its own, so child shows "First" before and after and can go on
    // inheriting.
    EXPECT_TRUE(child->NameFromParent());
    first->SetName("Renamed");
    EXPECT_EQ(child->Name(), "Renamed");
}

TEST_F(EpochCommandsTest, DeletingTheFocusEpochFocusesItsOrdinaryParent)
{
    Epoch* doomed = AddEpoch(first);
    AddEpoch(doomed);
    ExpectDeletionFocuses(doomed, first);
}

TEST_F(EpochCommandsTest, DeletingAFocusedTopLevelEpochFocusesItsFirstChild)
{
    Epoch* child = AddEpoch(first);
    // This second top-level epoch is there to be passed over: the first child comes before the
    // next sibling.
    AddEpoch(&container);
    ExpectDeletionFocuses(first, child);
}

TEST_F(EpochCommandsTest, DeletingAFocusedChildlessTopLevelEpochFocusesTheNextOne)
{
    Epoch* next = AddEpoch(&container);
    ExpectDeletionFocuses(first, next);
}

TEST_F(EpochCommandsTest, EpochsThatCannotGoStay)
{
    // The chain outlives this local and still holds its deletion when it goes, so that command
    // must not own the epoch it could not remove.
    NullEpoch null;
    // The focused last top-level epoch without children; the tree's own root; the null
    // epoch. Each deletion is still a step.
    for (AbEpoch* epoch : std::initializer_list<AbEpoch*> { first, &container, &null }) {
        Delete(epoch);
        EXPECT_TRUE(chain.CanUndo());
        EXPECT_EQ(ChildrenOf(&container), std::vector<AbEpoch*> { first });
        EXPECT_EQ(FocusEpoch(), first);
        EXPECT_EQ(observer.TakeFlags(), 0);
        chain.Undo();
        EXPECT_EQ(ChildrenOf(&container), std::vector<AbEpoch*> { first });
        EXPECT_EQ(observer.TakeFlags(), 0);
    }
}

TEST_F(EpochCommandsTest, DeletedEpochIsDestroyedOnceWhenItsCommandIsDiscarded)
{
    int destroyed = 0;
    auto* doomed = new CountedEpoch(&destroyed);
    first->AddChild(doomed);
    Epoch* child = AddEpoch(doomed);
    Delete(doomed);
    chain.Undo();
    chain.Redo();
    EXPECT_EQ(destroyed, 0);
    Run(std::make_unique<SetEpochNameCommand>(&portal, "Other"));
    // With room for one step, the older one, the deletion, is discarded and destroys the epoch it
    // holds. The child lives on because it moved to first.
    chain.SetMaxUndoLevel(1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(child->Parent(), first);

    // Undone, the deletion gives the epoch back to the tree for good.
    auto* kept = new CountedEpoch(&destroyed);
    first->AddChild(kept);
    Delete(kept);
    chain.Undo();
    // A new step discards the undone deletion, which must leave kept alone because the tree owns
    // it again.
    Run(std::make_unique<SetEpochNameCommand>(&portal, "Again"));
    EXPECT_EQ(destroyed, 1);
    first->RemoveChild(kept);
    delete kept;
    EXPECT_EQ(destroyed, 2);
}

TEST_F(EpochCommandsTest, RenameGivesTheEpochANameOfItsOwn)
{
    Epoch* child = AddEpoch(first);
    portal.SetEpochTo(child);
    Run(std::make_unique<SetEpochNameCommand>(&portal, "Child"));
    EXPECT_EQ(child->Name(), "Child");
    EXPECT_FALSE(child->NameFromParent());
    EXPECT_EQ(observer.TakeFlags(), EPOCH_NAMES_CHANGED);
    chain.Undo();
    EXPECT_EQ(child->Name(), "First");
    // Undo puts back the text "First", but as the child's own name, so the later rename of first
    // does not reach it.
    EXPECT_FALSE(child->NameFromParent());
    first->SetName("Renamed");
    EXPECT_EQ(child->Name(), "First");
}

TEST_F(EpochCommandsTest, RedoneRenameRenamesTheSameEpochWhereverTheFocusIs)
{
    // The epoch list renames through its own portal, whose focus it then clears.
    EpochPortal list(portal);
    Epoch* other = AddEpoch(&container, "Other");
    list.SetEpochTo(other);
    // The command edits the focus of list, while Run wraps it with portal.
    Run(std::make_unique<SetEpochNameCommand>(&list, "New", "Other"));
    list.SetEpochTo(nullptr);
    chain.Undo();
    EXPECT_EQ(other->Name(), "Other");
    // With the focus on first, a redo that looked at the focus would rename the wrong epoch.
    list.SetEpochTo(first);
    chain.Redo();
    EXPECT_EQ(other->Name(), "New");
    EXPECT_EQ(first->Name(), "First");
}

TEST_F(EpochCommandsTest, ChoosingAnEpochKeepsTheSystemAndIsUndone)
{
    Epoch* second = AddEpoch(&container, "Second");
    second->RootSystem()->AddChild(MakeBody(3, ThreeVector()).release());
    second->RootSystem()->AddChild(MakeBody(5, ThreeVector()).release());
    portal.SetSystemFromID(3);
    Run(std::make_unique<SetEpochToCommand>(&portal, second));
    EXPECT_EQ(FocusEpoch(), second);
    EXPECT_EQ(Focus(), second->SystemFromID(3));
    EXPECT_EQ(observer.TakeFlags(), SetEpochToCommand::DEFAULT_FLAGS);
    // Body 5 exists only in second, so undo has to bring back body 3, which was focused before the
    // change.
    portal.SetSystemFromID(5);
    chain.Undo();
    EXPECT_EQ(FocusEpoch(), first);
    EXPECT_EQ(Focus(), first->SystemFromID(3));
}

} // namespace
