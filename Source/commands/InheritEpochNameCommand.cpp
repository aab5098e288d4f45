/*
 * Switches an epoch to its parent's name and can restore its own.
 */
#include "commands/InheritEpochNameCommand.h"

#include "model/AbEpoch.h"
#include "model/ChangeFlags.h"
#include "model/EpochPortal.h"

InheritEpochNameCommand::InheritEpochNameCommand(EpochPortal* portal)
    : portal(portal)
{
}

void InheritEpochNameCommand::Execute()
{
    // Captured once, before the first change, so a redo acts on the same epoch.
    if (epoch == nullptr) {
        epoch = portal->FocusEpoch();
        inherited = epoch->NameFromParent();
        ownName = epoch->Name();
    }
    epoch->SetNameFromParent(true);
    portal->TellObservers(EPOCH_NAMES_CHANGED);
}

void InheritEpochNameCommand::Undo()
{
    // It already inherited its name, so there is no own name to restore.
    if (inherited)
        return;
    epoch->SetName(ownName);
    portal->TellObservers(EPOCH_NAMES_CHANGED);
}
