#pragma once

// Adds an epoch as the last child of the focus epoch. The command owns the epoch whenever
// it is out of the tree.

#include "commands/LCommand.h"

#include <memory>

class AbEpoch;
class EpochPortal;

class AddEpochCommand : public LCommand {
public:
    AddEpochCommand(EpochPortal* portal, std::unique_ptr<AbEpoch> epoch);
    ~AddEpochCommand() override;

    void Execute() override;
    void Undo() override;

private:
    EpochPortal* portal;
    AbEpoch* epoch;
    bool ownsEpoch = true;
};
