#include "platform/columnlist/ColumnListView.h"

#include "platform/interface/Window.h"

#include <algorithm>

bool ColumnListView::AddItem(BListItem* item)
{
    return AddItem(item, FullListCountItems());
}

bool ColumnListView::AddItem(BListItem* item, int32 fullListIndex)
{
    auto* row = dynamic_cast<CLVListItem*>(item);
    if (row == nullptr || fullListIndex < 0 || fullListIndex > FullListCountItems() || FullListIndexOf(row) >= 0)
        return false;
    fullList.insert(fullList.begin() + fullListIndex, row);
    if (IsShownUnderAncestors(fullListIndex))
        BListView::AddItem(row, RowFor(fullListIndex));
    return true;
}

bool ColumnListView::RemoveItem(BListItem* item)
{
    int32 fullIndex = FullListIndexOf(dynamic_cast<CLVListItem*>(item));
    if (fullIndex < 0)
        return false;
    fullList.erase(fullList.begin() + fullIndex);
    // The list view's own calls come back here, so its rows are changed directly.
    int32 row = IndexOf(item);
    if (row >= 0)
        BListView::RemoveItems(row, 1);
    return true;
}

BListItem* ColumnListView::RemoveItem(int32 index)
{
    BListItem* item = ItemAt(index);
    return item && RemoveItem(item) ? item : nullptr;
}

bool ColumnListView::RemoveItems(int32 index, int32 count)
{
    if (index < 0 || count < 0 || count > CountItems() - index)
        return false;
    for (int32 i = index; i < index + count; i++) {
        auto at = std::find(fullList.begin(), fullList.end(), ItemAt(i));
        if (at != fullList.end())
            fullList.erase(at);
    }
    return BListView::RemoveItems(index, count);
}

void ColumnListView::MakeEmpty()
{
    fullList.clear();
    BListView::RemoveItems(0, CountItems());
}

CLVListItem* ColumnListView::FullListItemAt(int32 index) const
{
    return index >= 0 && index < FullListCountItems() ? fullList[(size_t)index] : nullptr;
}

int32 ColumnListView::FullListIndexOf(const CLVListItem* item) const
{
    auto at = std::find(fullList.begin(), fullList.end(), item);
    return at == fullList.end() ? -1 : (int32)(at - fullList.begin());
}

int32 ColumnListView::EndOfBranch(int32 fullIndex) const
{
    uint32 level = fullList[(size_t)fullIndex]->OutlineLevel();
    int32 end = fullIndex + 1;
    while (end < FullListCountItems() && fullList[(size_t)end]->OutlineLevel() > level)
        end++;
    return end;
}

bool ColumnListView::IsShownUnderAncestors(int32 fullIndex) const
{
    // Walking back, each item at a shallower level than any seen so far is an ancestor.
    uint32 level = fullList[(size_t)fullIndex]->OutlineLevel();
    for (int32 i = fullIndex - 1; i >= 0 && level > 0; i--) {
        CLVListItem* item = fullList[(size_t)i];
        if (item->OutlineLevel() >= level)
            continue;
        if (item->IsSuperItem() && !item->IsExpanded())
            return false;
        level = item->OutlineLevel();
    }
    return true;
}

int32 ColumnListView::RowFor(int32 fullIndex) const
{
    // The row after the nearest shown item before it.
    for (int32 i = fullIndex - 1; i >= 0; i--) {
        int32 row = IndexOf(fullList[(size_t)i]);
        if (row >= 0)
            return row + 1;
    }
    return 0;
}

void ColumnListView::Expand(CLVListItem* item)
{
    int32 fullIndex = FullListIndexOf(item);
    if (fullIndex < 0 || !item->IsSuperItem() || item->IsExpanded())
        return;
    item->SetExpanded(true);
    int32 row = IndexOf(item);
    if (row < 0)
        return;
    for (int32 i = fullIndex + 1, end = EndOfBranch(fullIndex); i < end;) {
        CLVListItem* descendant = fullList[(size_t)i];
        BListView::AddItem(descendant, ++row);
        // A collapsed branch inside stays collapsed.
        i = descendant->IsSuperItem() && !descendant->IsExpanded() ? EndOfBranch(i) : i + 1;
    }
}

void ColumnListView::Collapse(CLVListItem* item)
{
    int32 fullIndex = FullListIndexOf(item);
    if (fullIndex < 0 || !item->IsSuperItem() || !item->IsExpanded())
        return;
    item->SetExpanded(false);
    int32 row = IndexOf(item);
    if (row < 0)
        return;
    // The rows shown below it up to the next row outside the branch.
    int32 last = row;
    while (last + 1 < CountItems() && ItemAt(last + 1)->OutlineLevel() > item->OutlineLevel())
        last++;
    BListView::RemoveItems(row + 1, last - row);
}

void ColumnListView::MouseDown(BPoint where)
{
    auto* item = static_cast<CLVListItem*>(ItemAt(IndexOf(where)));
    if (item && LatchFrame(item, ItemFrame(IndexOf(where))).Contains(where)) {
        if (item->IsExpanded())
            Collapse(item);
        else
            Expand(item);
        return;
    }
    BListView::MouseDown(where);
}

void ColumnListView::KeyDown(const char* bytes, int32 numBytes)
{
    auto* item = static_cast<CLVListItem*>(ItemAt(CurrentSelection()));
    if (numBytes == 1 && hierarchical && item && (bytes[0] == B_LEFT_ARROW || bytes[0] == B_RIGHT_ARROW)) {
        if (bytes[0] == B_LEFT_ARROW)
            Collapse(item);
        else
            Expand(item);
        return;
    }
    BListView::KeyDown(bytes, numBytes);
}
