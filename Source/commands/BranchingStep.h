#pragma once

// What an edit of the model does first: when the focus epoch is read-only, the edit lands
// in a writable copy branched from it. Once made, the branch is taken again by every redo
// and undone last by every undo.

#include <memory>

class EpochPortal;
class NewEpochCommand;

class BranchingStep {
public:
    BranchingStep();
    ~BranchingStep();

    void Execute(EpochPortal* portal);
    void Undo();

private:
    std::unique_ptr<NewEpochCommand> branch;
};
