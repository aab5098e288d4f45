#pragma once

// Takes an epoch out of the tree while its children stay: they move, in order, into its
// place under its parent, and keep showing the names they showed. When the epoch had the
// focus, the focus moves to its parent, or, at the top level, to the next epoch in
// pre-order. The command owns the epoch while it is out of the tree.

#include "commands/LCommand.h"

#include <memory>
#include <vector>

class AbEpoch;
class EpochPortal;
class SetEpochToCommand;

class DeleteEpochCommand : public LCommand {
public:
    DeleteEpochCommand(EpochPortal* portal, AbEpoch* epoch);
    ~DeleteEpochCommand() override;

    void Execute() override;
    // Restores the former tree exactly, name flags included.
    void Undo() override;

    struct EpochNameInfo {
        AbEpoch* epoch;
        bool nameFromParent;
    };

private:
    // The epoch to focus in place of the deleted one, or null when there is none.
    AbEpoch* NewFocus() const;

    EpochPortal* portal;
    AbEpoch* epoch;
    AbEpoch* parent = nullptr;
    std::unique_ptr<SetEpochToCommand> focus;
    std::vector<EpochNameInfo> children;
    long index = -1;
    bool ownsEpoch = false;
    // Whether the last execution took the epoch out, which is what Undo reverses.
    bool removed = false;
};
