/*
 * Keeps an outline in two lists: fullList holds the items in outline order, hidden ones included,
 * and the list view's own rows hold those with no collapsed ancestor. No parent is stored: it is
 * the nearest earlier item in fullList at a shallower OutlineLevel, so order and level together
 * make the tree. Adding puts an item in fullList first and then, if it is shown, at the row that
 * RowFor works out. Expand and Collapse change only the rows and the item's expanded flag, never
 * fullList. Nothing here deletes an item that is removed.
 */
#include "platform/columnlist/ColumnListView.h"

#include "platform/interface/Window.h"
#include "platform/support/List.h"

#include <algorithm>
#include <unordered_set>

bool ColumnListView::AddItem(BListItem* item)
{
    return AddItem(item, FullListCountItems());
}

// The index counts places in fullList, not rows, and may equal the count to append. An item of
// another class, or one already in the list, is refused before anything changes.
bool ColumnListView::AddItem(BListItem* item, int32 fullListIndex)
{
    auto* row = dynamic_cast<CLVListItem*>(item);
    if (row == nullptr || fullListIndex < 0 || fullListIndex > FullListCountItems() || FullListIndexOf(row) >= 0)
        return false;
    fullList.insert(fullList.begin() + fullListIndex, row);
    // IsShownUnderAncestors reads the item's level out of fullList, so the insertion has to come
    // first.
    if (IsShownUnderAncestors(fullListIndex))
        BListView::AddItem(row, RowFor(fullListIndex));
    return true;
}

bool ColumnListView::AddList(const BList* list)
{
    return AddList(list, FullListCountItems());
}

bool ColumnListView::AddList(const BList* list, int32 fullListIndex)
{
    if (list == nullptr || fullListIndex < 0 || fullListIndex > FullListCountItems())
        return false;
    // Holds the present items and those accepted so far, so a duplicate within the given list is
    // caught too. One bad item refuses the whole list while both lists are still untouched.
    std::unordered_set<const CLVListItem*> seen(fullList.begin(), fullList.end());
    std::vector<CLVListItem*> added;
    added.reserve((size_t)list->CountItems());
    for (int32 i = 0; i < list->CountItems(); i++) {
        auto* item = dynamic_cast<CLVListItem*>(static_cast<BListItem*>(list->ItemAt(i)));
        if (item == nullptr || !seen.insert(item).second)
            return false;
        added.push_back(item);
    }
    // The chain of ancestors open at the place, outermost first, with how many of them are
    // collapsed: an item is shown when none of those above its level is.
    std::vector<CLVListItem*> chain;
    // Collects only items strictly shallower than the last one taken. With levels 0, 1, 2, 1
    // before the place, walking back takes the last 1 and then the 0; after the reversal the chain
    // is 0, 1.
    for (int32 i = fullListIndex - 1; i >= 0; i--) {
        CLVListItem* item = fullList[(size_t)i];
        if (chain.empty() || item->OutlineLevel() < chain.back()->OutlineLevel())
            chain.push_back(item);
    }
    std::reverse(chain.begin(), chain.end());
    auto closed = [](const CLVListItem* item) { return item->IsSuperItem() && !item->IsExpanded(); };
    int32 collapsed = (int32)std::count_if(chain.begin(), chain.end(), closed);
    BList shown((int32)added.size());
    for (CLVListItem* item : added) {
        // Items at this level or deeper cannot be ancestors of the new one, so they leave the
        // chain and the collapsed count. With chain 0, 1 and a new item at level 1, only the 0
        // stays.
        while (!chain.empty() && chain.back()->OutlineLevel() >= item->OutlineLevel()) {
            collapsed -= closed(chain.back()) ? 1 : 0;
            chain.pop_back();
        }
        if (collapsed == 0)
            shown.AddItem(item);
        // The item joins the chain after its own test, as its being collapsed hides its
        // descendants and not itself.
        chain.push_back(item);
        collapsed += closed(item) ? 1 : 0;
    }
    int32 row = RowFor(fullListIndex);
    fullList.insert(fullList.begin() + fullListIndex, added.begin(), added.end());
    return BListView::AddList(&shown, row);
}

// Takes out this one item; its descendants stay in fullList. A null item or one of another class
// is not found and gives false.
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

// The index is a row among the shown items, not a place in fullList.
BListItem* ColumnListView::RemoveItem(int32 index)
{
    BListItem* item = ItemAt(index);
    return item && RemoveItem(item) ? item : nullptr;
}

bool ColumnListView::RemoveItems(int32 index, int32 count)
{
    // Subtracting the index from the count avoids the overflow that index + count could have.
    if (index < 0 || count < 0 || count > CountItems() - index)
        return false;
    // The rows stay as they are until the loop is done, so ItemAt(i) keeps naming the right items
    // while fullList shrinks.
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

// Gives the place just past the item's last descendant. For levels 0, 1, 2, 1, 0 the branch at 0
// ends at 4 and the one at 1 ends at 3. The index must be valid, as it is not checked.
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

// Hidden items have no row and are passed over. If the item before the place is hidden under a
// collapsed one at row 1, the answer is 2. Only items before the place count, so it works before
// or after the insertion.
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
    // An item that is itself hidden only gets its flag changed; its children appear when the
    // branches around it are opened.
    if (row < 0)
        return;
    // Its latch turns.
    InvalidateItem(row);
    // If the item is at row 3 and its children are a collapsed B holding C, and then D, B goes in
    // at row 4, EndOfBranch skips C, and D goes in at row 5.
    for (int32 i = fullIndex + 1, end = EndOfBranch(fullIndex); i < end;) {
        CLVListItem* descendant = fullList[(size_t)i];
        BListView::AddItem(descendant, ++row);
        // A collapsed branch inside stays collapsed.
        i = descendant->IsSuperItem() && !descendant->IsExpanded() ? EndOfBranch(i) : i + 1;
    }
}

// Only this item's flag changes. Branches inside keep theirs, so a later Expand brings back the
// same picture.
void ColumnListView::Collapse(CLVListItem* item)
{
    int32 fullIndex = FullListIndexOf(item);
    if (fullIndex < 0 || !item->IsSuperItem() || !item->IsExpanded())
        return;
    item->SetExpanded(false);
    int32 row = IndexOf(item);
    if (row < 0)
        return;
    InvalidateItem(row);
    // The rows shown below it up to the next row outside the branch.
    int32 last = row;
    while (last + 1 < CountItems() && ItemAt(last + 1)->OutlineLevel() > item->OutlineLevel())
        last++;
    // For an item at row 3 with deeper rows 4 and 5, last is 5 and two rows go, starting at 4.
    // With no rows below it the count is 0.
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
        // A press on the latch ends here, so it does not reach the list view's own handling.
        return;
    }
    BListView::MouseDown(where);
}

void ColumnListView::KeyDown(const char* bytes, int32 numBytes)
{
    auto* item = static_cast<CLVListItem*>(ItemAt(CurrentSelection()));
    // The arrows act on the first selected row and are used up even when the item has nothing to
    // open or close.
    if (numBytes == 1 && hierarchical && item && (bytes[0] == B_LEFT_ARROW || bytes[0] == B_RIGHT_ARROW)) {
        if (bytes[0] == B_LEFT_ARROW)
            Collapse(item);
        else
            Expand(item);
        return;
    }
    BListView::KeyDown(bytes, numBytes);
}
