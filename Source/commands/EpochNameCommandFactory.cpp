/*
 * Makes the commands that rename the focus epoch, each inside a LockingCommand that handles locks
 * and undo, and reads the current name under the read lock.
 */
#include "commands/EpochNameCommandFactory.h"

#include "commands/LockingCommand.h"
#include "commands/PortalReadLock.h"
#include "commands/SetEpochNameCommand.h"
#include "commands/ValueEquality.h"

EpochNameCommandFactory::EpochNameCommandFactory(EpochPortal* portal)
    : portal(portal)
{
}

LCommand* EpochNameCommandFactory::GetCommand(BString newName, bool undoable)
{
    return new LockingCommand(std::make_unique<SetEpochNameCommand>(portal, newName), portal, undoable);
}

LCommand* EpochNameCommandFactory::GetCommand(BString oldName, BString newName, bool undoable)
{
    // Equal names allocate no wrapper, so nothing can enter the undo chain.
    if (SameValue(oldName, newName))
        return nullptr;
    return new LockingCommand(std::make_unique<SetEpochNameCommand>(portal, newName, oldName), portal, undoable);
}

BString EpochNameCommandFactory::GetValue() const
{
    // The returned string is built before the lock is released at the end of the scope.
    PortalReadLock lock(portal);
    return portal->FocusEpoch()->Name();
}

std::unique_ptr<CommandFactory<BString>> EpochNameCommandFactory::Copy() const
{
    return std::make_unique<EpochNameCommandFactory>(*this);
}
