#include "commands/LockingCommand.h"

#include "commands/PortalLock.h"
#include "commands/UndoChain.h"
#include "model/EpochPortal.h"

LockingCommand::LockingCommand(std::unique_ptr<LCommand> command, EpochPortal* portal, bool undoable)
    : command(std::move(command))
    , portal(portal)
    , notYetEntered(undoable)
    , undoable(undoable)
{
}

void LockingCommand::Run(std::unique_ptr<LCommand> command, EpochPortal* portal, bool undoable)
{
    (new LockingCommand(std::move(command), portal, undoable))->Execute();
}

void LockingCommand::Execute()
{
    // This wrapper may be gone after the command has run, so everything needed afterwards
    // is read now.
    EpochPortal* const target = portal;
    UndoChain* const chain = target->GetUndoChain();
    const bool firstRun = notYetEntered || !undoable;
    const bool deleteAfterRun = !undoable || chain == nullptr;

    // Only a first run commits. A redo that committed would enter the pending edit as a
    // new command, and that discards the redo history, this wrapper among it, while it
    // is still running.
    if (firstRun)
        target->CommitChanges();
    if (chain != nullptr)
        chain->Lock();
    {
        PortalWriteLock hold(target);
        command->Execute();
        if (notYetEntered && chain != nullptr) {
            notYetEntered = false;
            chain->AddExecuted(this);
        }
        if (deleteAfterRun)
            delete this;
    }
    if (chain != nullptr)
        chain->Unlock();
}

void LockingCommand::Undo()
{
    PortalWriteLock hold(portal);
    command->Undo();
}
