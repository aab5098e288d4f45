// Branching the focus epoch and choosing another one.

#include "app/Simulation.h"

#include "commands/LockingCommand.h"
#include "commands/NewEpochCommand.h"
#include "commands/SetEpochToCommand.h"

status_t Simulation::DupCurrentEpoch()
{
    LockingCommand::Run(std::make_unique<NewEpochCommand>(portal.get()), portal.get(), true);
    return B_OK;
}

void Simulation::EditEpoch(AbEpoch* epoch)
{
    // Typed edits belong to the epoch still in focus, so they are committed before the command
    // changes it. Unlike CommitChanges, this includes physical values while running.
    SetEpochValues();
    SetPhysicalBodyValues();
    SetNonPhysicalBodyValues();
    LockingCommand::Run(std::make_unique<SetEpochToCommand>(portal.get(), epoch), portal.get(), true);
}
