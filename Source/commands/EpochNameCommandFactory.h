/*
 * Declares the factory through which a control reads an epoch's name and obtains commands to
 * change it.
 */
#pragma once

// Edits the name of the portal's focus epoch.

#include "commands/CommandFactory.h"
#include "platform/support/String.h"

class EpochPortal;

class EpochNameCommandFactory : public CommandFactory<BString> {
public:
    explicit EpochNameCommandFactory(EpochPortal* portal);

    LCommand* GetCommand(BString newName, bool undoable) override;
    // Null when both names are equal, so check before executing.
    LCommand* GetCommand(BString oldName, BString newName, bool undoable) override;
    BString GetValue() const override;
    std::unique_ptr<CommandFactory<BString>> Copy() const override;

private:
    EpochPortal* portal;
};
