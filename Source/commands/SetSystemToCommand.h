#pragma once

// Makes the system with an ID the focus system.

#include "commands/LCommand.h"

class EpochPortal;

class SetSystemToCommand : public LCommand {
public:
    SetSystemToCommand(EpochPortal* portal, long long id);

    void Execute() override;
    // Focuses the former focus system again.
    void Undo() override;

private:
    EpochPortal* portal;
    long long id;
    // The former focus system is kept by ID: a collision may destroy it while this command
    // waits in the history, and then undoing finds nothing to focus.
    long long previousID = -1;
};
