/*
 * Keeps an epoch's ordered list of owned children. Both AddChild forms and AdoptChildren go
 * through Insert, which also sets the child's parent; removal hands ownership back instead of
 * deleting. Edits to the list end in ChildrenChanged.
 */
#include "model/Epoch.h"

#include <algorithm>

AbEpoch* Epoch::ChildAt(long index) const
{
    return index >= 0 && index < CountChildren() ? children[(size_t)index].get() : nullptr;
}

long Epoch::IndexOfChild(AbEpoch* child) const
{
    auto at = std::find_if(children.begin(), children.end(), [child](const auto& c) { return c.get() == child; });
    return at == children.end() ? -1 : (long)(at - children.begin());
}

void Epoch::Insert(AbEpoch* child, size_t index)
{
    // A child already listed keeps its place, and index is ignored.
    if (IndexOfChild(child) < 0) {
        children.emplace(children.begin() + (ptrdiff_t)index, child);
        ChildrenChanged();
    }
    child->SetParent(this);
}

long Epoch::AddChild(AbEpoch* child)
{
    return AddChild(child, CountChildren());
}

long Epoch::AddChild(AbEpoch* child, long index)
{
    if (child == nullptr)
        return -1;
    // An epoch among its own ancestors would make the tree a loop.
    for (const AbEpoch* above = this; above != nullptr; above = above->Parent())
        if (above == child)
            return -1;
    // With 3 children, index -5 inserts at 0 and 99 appends at 3.
    Insert(child, (size_t)std::clamp(index, 0L, CountChildren()));
    return 0;
}

void Epoch::RemoveChild(AbEpoch* child)
{
    long at = IndexOfChild(child);
    if (at < 0)
        return;
    // Released first, since erasing an owning pointer would delete the child.
    children[(size_t)at].release();
    children.erase(children.begin() + at);
    ChildrenChanged();
}

void Epoch::RemoveChildren(long first, long last)
{
    // With 5 children, the range 3 to 9 becomes 3 to 5 and removes the last two.
    first = std::clamp(first, 0L, CountChildren());
    last = std::clamp(last, 0L, CountChildren());
    if (last <= first)
        return;
    for (long i = first; i < last; i++)
        children[(size_t)i].release();
    children.erase(children.begin() + first, children.begin() + last);
    ChildrenChanged();
}

void Epoch::Prune()
{
    DestroyChildren();
    ChildrenChanged();
}

long Epoch::AdoptChildren(AbEpoch* from, long first, long last, AbEpoch* before)
{
    long at = IndexOfChild(before);
    // Appends when before is not a child here.
    size_t position = at < 0 ? children.size() : (size_t)at;
    if (from == nullptr)
        return 0;
    for (long i = first; i < last; i++) {
        AbEpoch* child = from->ChildAt(i);
        if (child == nullptr)
            continue;
        Insert(child, position);
        // Stepping on keeps the adopted children in their source order, ahead of before.
        position++;
    }
    return 0;
}
