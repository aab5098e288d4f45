#pragma once

// Makes another epoch the focus epoch. The epoch left behind keeps the calculator's state
// when it had none, so that a run continued from it later picks up where this one was.

#include "commands/LCommand.h"

class AbEpoch;
class EpochPortal;

class SetEpochToCommand : public LCommand {
public:
    // Reports every flag but those of the calculator's settings and the focus system.
    static constexpr long DEFAULT_FLAGS = 0xcfff;

    SetEpochToCommand(EpochPortal* portal, AbEpoch* epoch, long flags = DEFAULT_FLAGS);

    void Execute() override;
    // Focuses the former focus epoch and system again.
    void Undo() override;

private:
    EpochPortal* portal;
    AbEpoch* epoch;
    AbEpoch* previousEpoch = nullptr;
    // Kept by ID, as a collision may destroy the system itself.
    long long previousSystemID = -1;
    long flags;
};
