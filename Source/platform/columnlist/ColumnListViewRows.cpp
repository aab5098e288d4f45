#include "platform/columnlist/ColumnListView.h"

#include <algorithm>

bool ColumnListView::AddItem(CLVListItem* item)
{
    if (item == nullptr || FullListIndexOf(item) >= 0)
        return false;
    fullList.push_back(item);
    if (Window())
        UpdateItem(item);
    if (IsShownUnderAncestors((int32)fullList.size() - 1)) {
        rows.push_back(item);
        rowTops.push_back(rowTops.back() + item->Height());
        InvalidateItem((int32)rows.size() - 1);
        UpdateScrollBars();
    }
    return true;
}

void ColumnListView::MakeEmpty()
{
    bool hadSelection = CurrentSelection() >= 0;
    for (CLVListItem* item : fullList)
        item->selected = false;
    fullList.clear();
    anchor = lead = nullptr;
    RebuildRows();
    Invalidate();
    if (hadSelection)
        SelectionChanged();
}

CLVListItem* ColumnListView::ItemAt(int32 index) const
{
    return index >= 0 && index < CountItems() ? rows[(size_t)index] : nullptr;
}

int32 ColumnListView::IndexOf(const CLVListItem* item) const
{
    auto at = std::find(rows.begin(), rows.end(), item);
    return at == rows.end() ? -1 : (int32)(at - rows.begin());
}

int32 ColumnListView::IndexOf(BPoint point) const
{
    if (point.y < 0 || point.y >= rowTops.back())
        return -1;
    auto after = std::upper_bound(rowTops.begin(), rowTops.end(), point.y);
    return (int32)(after - rowTops.begin()) - 1;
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

BRect ColumnListView::ItemFrame(int32 index) const
{
    if (index < 0 || index >= CountItems())
        return BRect();
    float right = std::max(DataWidth(), Bounds().right + 1) - 1;
    return BRect(0, rowTops[(size_t)index], right, rowTops[(size_t)index + 1] - 1);
}

void ColumnListView::InvalidateItem(int32 index)
{
    BRect frame = ItemFrame(index);
    if (frame.IsValid())
        Invalidate(frame);
}

float ColumnListView::DataHeight() const
{
    return rowTops.back();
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

void ColumnListView::RebuildRows()
{
    rows.clear();
    for (int32 i = 0; i < FullListCountItems();) {
        CLVListItem* item = fullList[(size_t)i];
        rows.push_back(item);
        i = item->IsSuperItem() && !item->IsExpanded() ? EndOfBranch(i) : i + 1;
    }
    rowTops.assign(1, 0);
    for (CLVListItem* item : rows)
        rowTops.push_back(rowTops.back() + item->Height());
    ClampScrolling();
}

void ColumnListView::Expand(CLVListItem* item)
{
    int32 fullIndex = FullListIndexOf(item);
    if (fullIndex < 0 || !item->IsSuperItem() || item->IsExpanded())
        return;
    item->expanded = true;
    int32 row = IndexOf(item);
    if (row < 0)
        return;
    RebuildRows();
    BRect changed = Bounds();
    changed.top = ItemFrame(row).top;
    Invalidate(changed);
}

void ColumnListView::Collapse(CLVListItem* item)
{
    int32 fullIndex = FullListIndexOf(item);
    if (fullIndex < 0 || !item->IsSuperItem() || !item->IsExpanded())
        return;
    item->expanded = false;
    int32 row = IndexOf(item);
    if (row < 0)
        return;
    // Rows that leave the list leave the selection too.
    bool deselected = false;
    for (int32 i = fullIndex + 1, end = EndOfBranch(fullIndex); i < end; i++)
        if (fullList[(size_t)i]->selected) {
            fullList[(size_t)i]->selected = false;
            deselected = true;
        }
    RebuildRows();
    BRect changed = Bounds();
    changed.top = ItemFrame(row).top;
    Invalidate(changed);
    if (deselected)
        SelectionChanged();
}
