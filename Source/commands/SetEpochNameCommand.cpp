/*
 * Renames the portal's focus epoch and can put the former name back. Undo works only after an
 * Execute, which settles the epoch and old name that later runs reuse.
 */
#include "commands/SetEpochNameCommand.h"

#include "model/AbEpoch.h"
#include "model/ChangeFlags.h"
#include "model/EpochPortal.h"

SetEpochNameCommand::SetEpochNameCommand(EpochPortal* portal, BString newName)
    : portal(portal)
    , newName(newName)
    , haveOldName(false)
{
}

SetEpochNameCommand::SetEpochNameCommand(EpochPortal* portal, BString newName, BString oldName)
    : portal(portal)
    , newName(newName)
    , oldName(oldName)
    , haveOldName(true)
{
}

void SetEpochNameCommand::Execute()
{
    if (epoch == nullptr)
        epoch = portal->FocusEpoch();
    // Read before SetName overwrites it; a redo or a caller's old name skips this.
    if (!haveOldName) {
        oldName = epoch->Name();
        haveOldName = true;
    }
    epoch->SetName(newName);
    portal->TellObservers(EPOCH_NAMES_CHANGED);
}

void SetEpochNameCommand::Undo()
{
    epoch->SetName(oldName);
    portal->TellObservers(EPOCH_NAMES_CHANGED);
}
