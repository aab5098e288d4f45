#pragma once

// Several commands that make one undo step: executed in the order they were added, undone
// in reverse.

#include "commands/LCommand.h"

#include <memory>
#include <vector>

class MacroCommand : public LCommand {
public:
    MacroCommand() = default;
    // Reserves room for count commands.
    explicit MacroCommand(long count);

    void AddCommand(std::unique_ptr<LCommand> command);
    void Execute() override;
    void Undo() override;

private:
    std::vector<std::unique_ptr<LCommand>> commands;
};
