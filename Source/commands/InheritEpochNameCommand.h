#pragma once

// Gives the focus epoch its parent's name again, as a fresh copy has: the name then follows
// the parent's from here on.

#include "commands/LCommand.h"
#include "platform/support/String.h"

class AbEpoch;
class EpochPortal;

class InheritEpochNameCommand : public LCommand {
public:
    explicit InheritEpochNameCommand(EpochPortal* portal);

    void Execute() override;
    // The epoch has its own name again, the one it had.
    void Undo() override;

private:
    EpochPortal* portal;
    AbEpoch* epoch = nullptr;
    BString ownName;
    bool inherited = false;
};
