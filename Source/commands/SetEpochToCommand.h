#pragma once

// Makes another epoch the focus epoch. The epoch left behind keeps the calculator's state
// when it had none, so that a run continued from it later picks up where this one was.

#include "commands/LCommand.h"
#include "model/ChangeFlags.h"

class AbEpoch;
class EpochPortal;

class SetEpochToCommand : public LCommand {
public:
    // Reports every change up to the focus epoch's but epochs added or removed.
    static constexpr long DEFAULT_FLAGS = ((FOCUS_EPOCH_CHANGED << 1) - 1) & ~(EPOCH_REMOVED | EPOCH_ADDED);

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
