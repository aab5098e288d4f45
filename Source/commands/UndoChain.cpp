/*
 * Keeps executed commands in one vector, split by undoPosition into done and undone. Undo and Redo
 * step across that split, and a newly added command cuts off what lies beyond it.
 */
#include "commands/UndoChain.h"

#include "commands/LCommand.h"

#include <algorithm>

UndoChain::UndoChain()
    : BLocker("Undo chain lock")
{
}

UndoChain::~UndoChain() = default;

void UndoChain::AddExecuted(LCommand* command)
{
    BAutolock lock(this);
    // Owned first, so the command is freed even if growing the vector throws.
    std::unique_ptr<LCommand> added(command);
    executedCount++;
    // With 5 commands and the position at 3, items 3 and 4 go, the new one becomes item 3 and the
    // position ends at 4.
    commands.erase(commands.begin() + (std::ptrdiff_t)undoPosition, commands.end());
    commands.push_back(std::move(added));
    EnforceMaxSize();
    undoPosition = commands.size();
}

void UndoChain::Undo()
{
    BAutolock lock(this);
    if (undoPosition == 0)
        return;
    undoPosition--;
    commands[undoPosition]->Undo();
    executedCount--;
}

void UndoChain::Redo()
{
    BAutolock lock(this);
    if (undoPosition == commands.size())
        return;
    commands[undoPosition]->Execute();
    undoPosition++;
    executedCount++;
}

bool UndoChain::CanUndo()
{
    BAutolock lock(this);
    return undoPosition != 0;
}

bool UndoChain::CanRedo()
{
    BAutolock lock(this);
    return undoPosition != commands.size();
}

long UndoChain::ExecutedCount()
{
    BAutolock lock(this);
    return executedCount;
}

long UndoChain::CountCommands()
{
    BAutolock lock(this);
    return (long)commands.size();
}

void UndoChain::SetMaxUndoLevel(long count)
{
    BAutolock lock(this);
    if (count > 0)
        maxCommands = count;
    EnforceMaxSize();
}

void UndoChain::EnforceMaxSize()
{
    size_t excess = commands.size() > (size_t)maxCommands ? commands.size() - (size_t)maxCommands : 0;
    if (excess == 0)
        return;
    commands.erase(commands.begin(), commands.begin() + (std::ptrdiff_t)excess);
    // With 5 commands, a maximum of 3 and the position at 4, excess is 2 and the position becomes
    // 2. The minimum keeps the unsigned position from wrapping below 0.
    undoPosition -= std::min(excess, undoPosition);
}
