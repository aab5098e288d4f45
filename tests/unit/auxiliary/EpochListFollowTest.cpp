#include "EpochListFixture.h"

#include "commands/DeleteEpochCommand.h"
#include "model/ChangeFlags.h"

#include <random>

namespace {

// The rows the tree asks for, worked out from the tree itself: pre-order; a fork's
// children one level below it only when they have siblings; a branch with children
// collapses.
std::vector<Row> ExpectedRows(AbEpoch* root)
{
    std::vector<Row> rows;
    struct Visit {
        AbEpoch* epoch;
        uint32 level;
        bool branch;
    };
    std::vector<Visit> stack;
    for (long i = root->CountChildren() - 1; i >= 0; i--)
        stack.push_back({ root->ChildAt(i), 0, root->CountChildren() > 1 });
    while (!stack.empty()) {
        Visit visit = stack.back();
        stack.pop_back();
        long children = visit.epoch->CountChildren();
        rows.push_back({ visit.epoch->Name().String(), visit.level, visit.branch && children > 0 });
        for (long i = children - 1; i >= 0; i--)
            stack.push_back({ visit.epoch->ChildAt(i), visit.branch ? visit.level + 1 : visit.level, children > 1 });
    }
    return rows;
}

std::vector<AbEpoch*> AllEpochs(AbEpoch* root)
{
    std::vector<AbEpoch*> all;
    std::vector<AbEpoch*> stack { root };
    while (!stack.empty()) {
        AbEpoch* epoch = stack.back();
        stack.pop_back();
        if (epoch != root)
            all.push_back(epoch);
        for (long i = 0; i < epoch->CountChildren(); i++)
            stack.push_back(epoch->ChildAt(i));
    }
    return all;
}

// Whatever the tree goes through, the rows that follow it in place are the rows it asks
// for: epochs logged anywhere, deleted with their children moving up (and destroyed once
// the undo chain lets go, so that new epochs may take their addresses), undone, redone,
// renamed or named by their parents again, and grafts too large to follow row by row.
TEST_F(EpochListTest, RowsFollowingTheTreeInPlaceAreTheRowsItAsksFor)
{
    MakeFork();
    chain.SetMaxUndoLevel(3);
    OpenList();
    std::mt19937 random(7);
    int named = 0;
    for (int step = 0; step < 300; step++) {
        std::vector<AbEpoch*> all = AllEpochs(&container);
        AbEpoch* picked = all[random() % all.size()];
        switch (random() % 8) {
        case 0:
        case 1: {
            auto* epoch = new Epoch;
            if (random() % 3 == 0)
                epoch->SetName(BString("E") << (int32)named++);
            portal.WriteLock();
            picked->AddChild(epoch, (long)(random() % (picked->CountChildren() + 1)));
            portal.WriteUnlock();
            portal.TellObservers(EPOCH_ADDED);
            break;
        }
        case 2:
            if (all.size() > 1)
                LockingCommand::Run(std::make_unique<DeleteEpochCommand>(&portal, picked), &portal, true);
            break;
        case 3:
            chain.Undo();
            break;
        case 4:
            chain.Redo();
            break;
        case 6:
        case 7:
            portal.WriteLock();
            if (random() % 2 == 0)
                picked->SetName(BString("R") << (int32)named++);
            else
                picked->SetNameFromParent(true);
            portal.WriteUnlock();
            portal.TellObservers(EPOCH_NAMES_CHANGED);
            break;
        case 5:
            if (step % 25 == 0) {
                AbEpoch* graft = new Epoch;
                for (int i = 0; i < 70; i++)
                    graft->AddChild(new Epoch);
                portal.WriteLock();
                picked->AddChild(graft);
                portal.WriteUnlock();
                portal.TellObservers(EPOCH_ADDED);
            }
            break;
        }
        Settle();
        portal.ReadLock();
        std::vector<Row> expected = ExpectedRows(&container);
        portal.ReadUnlock();
        ASSERT_EQ(Rows(), expected) << "step " << step;
    }
}

} // namespace
