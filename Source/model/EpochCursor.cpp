/*
 * Steps through an epoch tree without a stack: it goes down by ChildAt and climbs back by Parent
 * and IndexOfChild, so those links have to agree.
 */
#include "model/EpochCursor.h"

#include "model/AbEpoch.h"

void EpochCursor::SetTo(AbEpoch* epoch)
{
    current = epoch;
    done = false;
}

AbEpoch* EpochCursor::GetEpoch() const
{
    return done ? nullptr : current;
}

void EpochCursor::Increment()
{
    if (done || current == nullptr)
        return;
    if (current->CountChildren() > 0) {
        current = current->ChildAt(0);
        return;
    }
    while (true) {
        AbEpoch* parent = current->Parent();
        if (parent == nullptr) {
            done = true;
            return;
        }
        // For the last of 3 children next is 3, so the climb goes on.
        long next = parent->IndexOfChild(current) + 1;
        if (next < parent->CountChildren()) {
            current = parent->ChildAt(next);
            return;
        }
        current = parent;
    }
}
