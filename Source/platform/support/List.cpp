/*
 * Implements the list over a vector of pointers. Indexes are checked before use, and a bad one
 * gives false or null and leaves the list unchanged. Removing an item takes out only the pointer,
 * so the caller still has to dispose of the object.
 */
#include "platform/support/List.h"

#include <algorithm>

bool BList::AddItem(void* item, int32 index)
{
    // An index equal to the count is allowed and appends.
    if (index < 0 || index > CountItems())
        return false;
    items.insert(items.begin() + index, item);
    return true;
}

bool BList::AddList(const BList* list)
{
    if (!list)
        return false;
    items.insert(items.end(), list->items.begin(), list->items.end());
    return true;
}

bool BList::RemoveItem(void* item)
{
    // Only the first match goes; a pointer added twice stays in the list once.
    int32 index = IndexOf(item);
    if (index < 0)
        return false;
    items.erase(items.begin() + index);
    return true;
}

void* BList::RemoveItem(int32 index)
{
    if (index < 0 || index >= CountItems())
        return nullptr;
    void* item = items[(size_t)index];
    items.erase(items.begin() + index);
    return item;
}

bool BList::RemoveItems(int32 index, int32 count)
{
    if (index < 0 || count < 0 || index > CountItems())
        return false;
    // A count that runs past the end is cut: index 3 and count 10 in a list of 5 remove the last
    // two.
    int32 end = std::min(CountItems(), index + count);
    items.erase(items.begin() + index, items.begin() + end);
    return true;
}

bool BList::ReplaceItem(int32 index, void* item)
{
    if (index < 0 || index >= CountItems())
        return false;
    items[(size_t)index] = item;
    return true;
}

bool BList::SwapItems(int32 a, int32 b)
{
    if (a < 0 || b < 0 || a >= CountItems() || b >= CountItems())
        return false;
    std::swap(items[(size_t)a], items[(size_t)b]);
    return true;
}

bool BList::MoveItem(int32 from, int32 to)
{
    if (from < 0 || to < 0 || from >= CountItems() || to >= CountItems())
        return false;
    void* item = items[(size_t)from];
    items.erase(items.begin() + from);
    // The target index counts after the removal: moving 0 to 2 in A B C D gives B C A D.
    items.insert(items.begin() + to, item);
    return true;
}

void* BList::ItemAt(int32 index) const
{
    // Null can also be a stored item, so a caller that stores nulls must check the index against
    // CountItems.
    return index < 0 || index >= CountItems() ? nullptr : items[(size_t)index];
}

int32 BList::IndexOf(const void* item) const
{
    auto it = std::find(items.begin(), items.end(), item);
    return it == items.end() ? -1 : (int32)(it - items.begin());
}

void BList::SortItems(int (*compare)(const void*, const void*))
{
    // The comparison receives the addresses of the slots, so it must dereference once to reach the
    // item pointers. Items that compare equal keep their order.
    std::stable_sort(items.begin(), items.end(), [&](void* const& a, void* const& b) { return compare(&a, &b) < 0; });
}

void BList::DoForEach(bool (*func)(void* item))
{
    // The loop walks the vector directly, so func must not add or remove items.
    for (void* item : items)
        if (func(item))
            return;
}

void BList::DoForEach(bool (*func)(void* item, void* arg), void* arg)
{
    for (void* item : items)
        if (func(item, arg))
            return;
}
