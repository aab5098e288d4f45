#pragma once

// Takes the system with an ID out of the focus epoch's tree; when it had the focus, the
// focus moves to the system the caller names. The command owns the system while it is
// out of the tree, so it is destroyed when the command is.

#include "commands/BranchingStep.h"
#include "commands/LCommand.h"

#include <memory>

class EpochPortal;
class MassSystem;
class SetSystemToCommand;

class DeleteSystemCommand : public LCommand {
public:
    DeleteSystemCommand(EpochPortal* portal, long long id, long long newFocusID);
    ~DeleteSystemCommand() override;

    void Execute() override;
    // Puts the system back as its former parent's last child.
    void Undo() override;

private:
    // Whether the focus system is the system being removed or one of its members.
    bool HoldsFocus() const;

    EpochPortal* portal;
    MassSystem* system = nullptr;
    MassSystem* parent = nullptr;
    long long id;
    long long newFocusID;
    BranchingStep branching;
    std::unique_ptr<SetSystemToCommand> focus;
    bool ownsSystem = false;
    // Whether the last execution took the system out, which is what Undo reverses.
    bool removed = false;
};
