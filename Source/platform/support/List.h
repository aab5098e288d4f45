#pragma once

// An ordered list of untyped pointers; the list never owns what they point to.

#include "platform/support/SupportDefs.h"

#include <vector>

class BList {
public:
    BList() = default;
    explicit BList(int32 blockSize) { items.reserve((size_t)(blockSize > 0 ? blockSize : 0)); }

    bool AddItem(void* item)
    {
        items.push_back(item);
        return true;
    }
    bool AddItem(void* item, int32 index);
    bool AddList(const BList* list);
    bool RemoveItem(void* item);
    void* RemoveItem(int32 index);
    bool RemoveItems(int32 index, int32 count);
    bool ReplaceItem(int32 index, void* item);
    bool SwapItems(int32 a, int32 b);
    bool MoveItem(int32 from, int32 to);
    void MakeEmpty() { items.clear(); }

    void* ItemAt(int32 index) const;
    void* FirstItem() const { return items.empty() ? nullptr : items.front(); }
    void* LastItem() const { return items.empty() ? nullptr : items.back(); }
    void** Items() { return items.data(); }
    bool HasItem(const void* item) const { return IndexOf(item) >= 0; }
    int32 IndexOf(const void* item) const;
    int32 CountItems() const { return (int32)items.size(); }
    bool IsEmpty() const { return items.empty(); }

    // Sorts with a comparison of two item addresses, as qsort would call it.
    void SortItems(int (*compare)(const void*, const void*));
    // Calls func on each item until it returns true.
    void DoForEach(bool (*func)(void* item));
    void DoForEach(bool (*func)(void* item, void* arg), void* arg);

private:
    std::vector<void*> items;
};
