#pragma once

// Gives the focus epoch a name of its own.

#include "commands/LCommand.h"
#include "platform/support/String.h"

class AbEpoch;
class EpochPortal;

class SetEpochNameCommand : public LCommand {
public:
    // The old name is read on the first execution.
    SetEpochNameCommand(EpochPortal* portal, BString newName);
    SetEpochNameCommand(EpochPortal* portal, BString newName, BString oldName);

    void Execute() override;
    // The epoch keeps the old text as a name of its own.
    void Undo() override;

private:
    EpochPortal* portal;
    // The epoch is the focus epoch of the first execution. The epoch list's portal moves
    // its focus to whichever epoch is being renamed, so a redo must not ask it again.
    AbEpoch* epoch = nullptr;
    BString newName;
    BString oldName;
    bool haveOldName;
};
