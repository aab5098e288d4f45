#pragma once

// A simulation window's history of executed commands, oldest first. Commands before the
// undo position have been executed; those from it on have been undone and can be redone.
// The chain owns every command in it and keeps at most MaxUndoLevel() of them, so the
// model objects that old commands hold are let go of in time.

#include "platform/support/Locker.h"

#include <memory>
#include <vector>

class LCommand;

class UndoChain : public BLocker {
public:
    UndoChain();
    virtual ~UndoChain();

    // Takes over a command that has just been executed; the undone commands are discarded
    // for good, and the oldest ones beyond the maximum too.
    void AddExecuted(LCommand* command);
    // Each does nothing when there is nothing to undo or redo. Callers commit pending
    // edits first, outside the chain's lock.
    void Undo();
    void Redo();
    bool CanUndo();
    bool CanRedo();
    // Executions less undos since the chain was made: the document is unchanged since it
    // was saved when this is what it was then.
    long ExecutedCount();
    long CountCommands();

    // Only a maximum above 0 is taken.
    void SetMaxUndoLevel(long count);
    long MaxUndoLevel() const { return maxCommands; }

private:
    // Discards the oldest commands beyond the maximum; the undo position keeps naming the
    // same first undone command.
    void EnforceMaxSize();

    std::vector<std::unique_ptr<LCommand>> commands;
    size_t undoPosition = 0;
    long maxCommands = 100;
    long executedCount = 0;
};
