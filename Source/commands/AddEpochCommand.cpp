/*
 * Passes one epoch back and forth between the command and the tree, with ownsEpoch telling which
 * of them must delete it.
 */
#include "commands/AddEpochCommand.h"

#include "model/AbEpoch.h"
#include "model/ChangeFlags.h"
#include "model/EpochPortal.h"

AddEpochCommand::AddEpochCommand(EpochPortal* portal, std::unique_ptr<AbEpoch> epoch)
    : portal(portal)
    , epoch(epoch.release())
{
}

AddEpochCommand::~AddEpochCommand()
{
    if (ownsEpoch)
        delete epoch;
}

void AddEpochCommand::Execute()
{
    // A result other than 0 means the epoch was not taken, so it stays with the command.
    if (ownsEpoch && portal->FocusEpoch()->AddChild(epoch) == 0)
        ownsEpoch = false;
    portal->TellObservers(EPOCH_ADDED);
}

void AddEpochCommand::Undo()
{
    // An epoch that was never taken stays ours and has no parent to leave.
    if (!ownsEpoch) {
        epoch->Parent()->RemoveChild(epoch);
        epoch->SetParent(nullptr);
        ownsEpoch = true;
    }
    portal->TellObservers(EPOCH_REMOVED);
}
