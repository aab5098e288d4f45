/*
 * Creates the branch command at the first execution that finds the focus epoch read-only, then
 * reuses it; without one, both methods do nothing.
 */
#include "commands/BranchingStep.h"

#include "commands/NewEpochCommand.h"
#include "model/AbEpoch.h"
#include "model/EpochPortal.h"

BranchingStep::BranchingStep() = default;

BranchingStep::~BranchingStep() = default;

void BranchingStep::Execute(EpochPortal* portal)
{
    if (!branch && !portal->FocusEpoch()->Writeable())
        branch = std::make_unique<NewEpochCommand>(portal);
    if (branch)
        branch->Execute();
}

void BranchingStep::Undo()
{
    if (branch)
        branch->Undo();
}
