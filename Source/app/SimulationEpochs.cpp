// Branching the focus epoch and choosing another one.

#include "app/Simulation.h"

#include "commands/LockingCommand.h"
#include "commands/NewEpochCommand.h"
#include "commands/SetEpochToCommand.h"
#include "model/EpochPortal.h"

status_t Simulation::DupCurrentEpoch()
{
    // A running calculator holds the bodies of the epoch it began in: rested around the
    // branch, it takes up the copy as it restarts, and the snapshot stays as it was.
    Rest();
    LockingCommand::Run(std::make_unique<NewEpochCommand>(portal.get()), portal.get(), true);
    if (IsRunning())
        runEpoch = portal->FocusEpoch();
    UnRest();
    return B_OK;
}

void Simulation::EditEpoch(AbEpoch* epoch)
{
    // A run goes on only in the epoch it branched; the epoch list is out of use while it
    // runs, and a choice that arrives all the same is dropped.
    if (IsRunning())
        return;
    SetEpochValues();
    SetPhysicalBodyValues();
    SetNonPhysicalBodyValues();
    LockingCommand::Run(std::make_unique<SetEpochToCommand>(portal.get(), epoch), portal.get(), true);
}
