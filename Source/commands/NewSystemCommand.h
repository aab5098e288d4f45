#pragma once

// Adds a new system under the system with a given ID in the focus epoch and focuses it.
// The command owns the system whenever it is out of the tree.

#include "commands/BranchingStep.h"
#include "commands/LCommand.h"

#include <memory>

class EpochPortal;
class MassSystem;
class SetSystemToCommand;

class NewSystemCommand : public LCommand {
public:
    NewSystemCommand(EpochPortal* portal, std::unique_ptr<MassSystem> system, long long parentID);
    ~NewSystemCommand() override;

    void Execute() override;
    void Undo() override;

private:
    EpochPortal* portal;
    // Null once a collision has absorbed and destroyed the system: the command then
    // has nothing left to take back or add again.
    MassSystem* system;
    MassSystem* parent = nullptr;
    long long parentID;
    BranchingStep branching;
    std::unique_ptr<SetSystemToCommand> focus;
    bool ownsSystem = true;
    // Whether the last execution added the system, which is what Undo reverses.
    bool added = false;
};
