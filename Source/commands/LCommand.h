#pragma once

// An edit that can be undone. Redoing an edit executes it again, so every command's
// Execute works both the first time and after its Undo. A command owns the sub-commands
// it makes for itself and, while they are out of the tree, the model objects it detached.

class LCommand {
public:
    LCommand() = default;
    virtual ~LCommand() = default;
    LCommand(const LCommand&) = delete;
    LCommand& operator=(const LCommand&) = delete;

    virtual void Execute() = 0;
    virtual void Undo() = 0;
};
