#pragma once

// Branches a writable copy of the focus epoch: the copy becomes the focus epoch's last
// child and the new focus, and the epoch it was copied from becomes read-only. A redo adds
// the same copy again.

#include "commands/LCommand.h"
#include "model/ChangeFlags.h"

#include <memory>

class AddEpochCommand;
class EpochPortal;
class SetEpochToCommand;

class NewEpochCommand : public LCommand {
public:
    // What a branch reports: the focus epoch, the positions and the velocities changed.
    static constexpr long BRANCH_FLAGS = FOCUS_EPOCH_CHANGED | POSITION_CHANGED | VELOCITY_CHANGED;

    explicit NewEpochCommand(EpochPortal* portal);
    ~NewEpochCommand() override;

    void Execute() override;
    void Undo() override;

private:
    EpochPortal* portal;
    std::unique_ptr<AddEpochCommand> addCopy;
    std::unique_ptr<SetEpochToCommand> focusCopy;
    bool wasWriteable = true;
};
