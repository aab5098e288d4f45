/*
 * Passes Execute and Undo on to a list of owned commands.
 */
#include "commands/MacroCommand.h"

MacroCommand::MacroCommand(long count)
{
    // A negative count would turn into a huge size_t.
    if (count > 0)
        commands.reserve((size_t)count);
}

void MacroCommand::AddCommand(std::unique_ptr<LCommand> command)
{
    // Null is dropped, so the loops need no check.
    if (command)
        commands.push_back(std::move(command));
}

void MacroCommand::Execute()
{
    for (auto& command : commands)
        command->Execute();
}

void MacroCommand::Undo()
{
    for (auto it = commands.rbegin(); it != commands.rend(); ++it)
        (*it)->Undo();
}
