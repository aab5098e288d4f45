#pragma once

// A small simulation to edit: a container epoch holding one top-level epoch "First" with
// bodies 1, 2 and 3 at x = 1, 2, 3 m (unit values 1), a portal focused on body 1, an undo
// chain, and an observer that records what it is told.

#include "commands/LockingCommand.h"
#include "commands/UndoChain.h"
#include "model/Body.h"
#include "model/ChangeFlags.h"
#include "model/Epoch.h"
#include "model/EpochPortal.h"
#include "model/Observer.h"
#include "platform/kernel/OS.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

class RecordingObserver : public Observer {
public:
    void Changed(long flags) override { told.push_back(flags); }
    bool CommitChanges() override
    {
        commits++;
        return pending ? pending() : false;
    }

    // All the flags told since the last call, ORed.
    long TakeFlags()
    {
        long all = 0;
        for (long flags : told)
            all |= flags;
        told.clear();
        return all;
    }

    std::vector<long> told;
    int commits = 0;
    // Run by CommitChanges, as a control with an edit still open would.
    std::function<bool()> pending;
};

// A body that counts how often bodies of its kind are destroyed.
class CountedBody : public Body {
public:
    CountedBody(long long id, int* destroyed)
        : Body("Counted", id, rgb_color { 1, 2, 3, 255 }, rgb_color { 4, 5, 6, 255 }, ORIGIN_SYSTEM_ID)
        , destroyed(destroyed)
    {
    }
    ~CountedBody() override { ++*destroyed; }

private:
    int* destroyed;
};

class CommandFixture : public ::testing::Test {
protected:
    CommandFixture()
        : portal(&chain, &container)
    {
        first = new Epoch;
        first->SetName("First");
        container.AddChild(first);
        for (long long id = 1; id <= 3; id++)
            first->RootSystem()->AddChild(MakeBody(id, ThreeVector((double)id, 0, 0)).release());
        portal.SetEpochTo(first);
        portal.AddObserver(&observer);
        // No command takes the epoch lock twice.
        oldHook = set_debugger_hook([](const std::string& report) { ADD_FAILURE() << report; });
    }
    ~CommandFixture() override
    {
        set_debugger_hook(oldHook);
        portal.RemoveObserver(&observer);
    }

    static std::unique_ptr<Body> MakeBody(long long id, ThreeVector position)
    {
        auto body = std::make_unique<Body>(
            "Body", id, rgb_color { 10, 20, 30, 255 }, rgb_color { 40, 50, 60, 255 }, ORIGIN_SYSTEM_ID);
        body->SetPosition(position);
        body->SetPositionUval(1.0);
        body->SetSpeedUval(1.0);
        body->SetMassUval(1.0);
        body->SetRadiusUval(1.0);
        return body;
    }

    void Run(std::unique_ptr<LCommand> command) { LockingCommand::Run(std::move(command), &portal, true); }
    void Run(LCommand* wrapper)
    {
        ASSERT_NE(wrapper, nullptr);
        wrapper->Execute();
    }

    // The one child of first, branched by an edit: focused, writable and named like first,
    // which became read-only. Null, with a failure, when there is no such branch.
    AbEpoch* BranchOfFirst() const
    {
        EXPECT_EQ(first->CountChildren(), 1);
        AbEpoch* branch = first->ChildAt(0);
        if (branch == nullptr)
            return nullptr;
        EXPECT_EQ(FocusEpoch(), branch);
        EXPECT_TRUE(branch->Writeable());
        EXPECT_FALSE(first->Writeable());
        EXPECT_EQ(branch->Name(), "First");
        EXPECT_EQ(branch->CountChildren(), 0);
        return branch;
    }

    MassSystem* Focus() const { return portal.FocusSystem(); }
    AbEpoch* FocusEpoch() const { return portal.FocusEpoch(); }
    MassSystem* System(long long id) const { return portal.FocusEpoch()->RootSystem()->SystemFromID(id); }

    // The chain goes before the epoch tree, as in the simulation window: the commands it
    // destroys then delete only what is out of the tree.
    Epoch container;
    UndoChain chain;
    EpochPortal portal;
    RecordingObserver observer;
    Epoch* first;
    debugger_hook oldHook;
};
