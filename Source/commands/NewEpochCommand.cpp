/*
 * Combines two sub-commands, one that adds a copy of the focus epoch and one that focuses it, and
 * makes the original read-only; Undo reverses these steps.
 */
#include "commands/NewEpochCommand.h"

#include "commands/AddEpochCommand.h"
#include "commands/SetEpochToCommand.h"
#include "model/AbEpoch.h"
#include "model/EpochPortal.h"

NewEpochCommand::NewEpochCommand(EpochPortal* portal)
    : portal(portal)
{
}

NewEpochCommand::~NewEpochCommand() = default;

void NewEpochCommand::Execute()
{
    AbEpoch* original = portal->FocusEpoch();
    if (!addCopy) {
        std::unique_ptr<AbEpoch> copy(original->Copy());
        // The null epoch makes no copy, and then there is nothing to branch.
        if (!copy)
            return;
        AbEpoch* branch = copy.get();
        addCopy = std::make_unique<AddEpochCommand>(portal, std::move(copy));
        focusCopy = std::make_unique<SetEpochToCommand>(portal, branch, BRANCH_FLAGS);
    }
    // Read at every run: branching an epoch that was already read-only must leave it read-only
    // after Undo.
    wasWriteable = original->Writeable();
    original->SetWriteable(false);
    addCopy->Execute();
    focusCopy->Execute();
}

void NewEpochCommand::Undo()
{
    if (!addCopy)
        return;
    focusCopy->Undo();
    addCopy->Undo();
    // Must come last: it relies on the focus being back on the original.
    portal->FocusEpoch()->SetWriteable(wasWriteable);
}
