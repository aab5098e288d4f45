#pragma once

// Runs a model command under the undo chain's lock and the portal's write lock, after the
// observers have committed their pending edits, and enters it into the chain the first
// time. A wrapper is always made with new and executed once by its maker, who then forgets
// it: an undoable wrapper then belongs to the chain, and one that is not undoable deletes
// itself after that single run.

#include "commands/LCommand.h"

#include <memory>

class EpochPortal;

class LockingCommand : public LCommand {
public:
    LockingCommand(std::unique_ptr<LCommand> command, EpochPortal* portal, bool undoable);

    // Makes a wrapper for command and executes it once.
    static void Run(std::unique_ptr<LCommand> command, EpochPortal* portal, bool undoable);

    void Execute() override;
    // The chain calls this while it holds its own lock; nothing is committed.
    void Undo() override;

private:
    std::unique_ptr<LCommand> command;
    EpochPortal* portal;
    bool notYetEntered;
    bool undoable;
};
