#pragma once

// Walks an epoch tree in pre-order: an epoch, then its children's subtrees in order. A
// cursor started inside a tree goes on, after the start's subtree, with the next sibling
// of the start or of its nearest ancestor that has one.

class AbEpoch;

class EpochCursor {
public:
    explicit EpochCursor(AbEpoch* epoch) { SetTo(epoch); }

    void SetTo(AbEpoch* epoch);
    // The current epoch, or null once the walk is done.
    AbEpoch* GetEpoch() const;
    void Increment();

private:
    AbEpoch* current = nullptr;
    bool done = false;
};
