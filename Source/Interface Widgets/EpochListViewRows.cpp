/*
 * Keeps the rows of the epoch list in step with the portal's epoch tree, either by following what
 * changed or by building everything again. The rows are the tree in pre-order without its root;
 * rows owns the items, the list view holds plain pointers to them in the same order, and shown
 * records for each epoch its item, serial, parent and children as last displayed. SetListFrom
 * takes the read lock and tries FollowTree, which descends only where a stamp is newer than
 * seenStamp. When the root is another one or the change is too large, FollowTree gives up and
 * Rebuild starts from an empty list.
 */
#include "Interface Widgets/EpochListView.h"

#include "Interface Widgets/EpochListItem.h"
#include "commands/PortalReadLock.h"
#include "model/AbEpoch.h"
#include "model/Epoch.h"
#include "model/UnitTables.h"
#include "platform/support/List.h"

#include <algorithm>
#include <unordered_set>

namespace {

// Beyond this many rows to add or take away, building the list afresh in one go is quicker.
constexpr size_t MOST_SINGLE_CHANGES = 64;

// What an epoch is called, asked of the ancestor whose name it inherits without asking
// every generation in turn: a history can be thousands of epochs deep.
BString InheritedName(const AbEpoch* epoch)
{
    // Stops at the first epoch with a name of its own, or at the root, which has no parent to ask.
    while (epoch->NameFromParent() && epoch->Parent() != nullptr)
        epoch = epoch->Parent();
    return epoch->Name();
}

} // namespace

// Lays out the rows in pre-order. Only the children of a branch go one level deeper, so a long
// line of single children stays flat: if the root has one child A, and A has children B and C,
// then A, B and C are all at level 0, B and C are branches, and an only child of B is at level 1.
void EpochListView::PlanRows()
{
    plan.clear();
    AbEpoch* root = portal->RootEpoch();
    BString rootName = InheritedName(root);
    // Walked with a stack of its own, as deep as the history.
    struct Visit {
        AbEpoch* epoch;
        uint32 level;
        bool branch;
        long parentPlan;
    };
    std::vector<Visit> stack;
    auto pushChildren = [&stack](AbEpoch* parent, uint32 level, bool branch, long parentPlan) {
        // Pushed last to first, so that the first child is popped first and the rows come out in
        // tree order.
        for (long i = parent->CountChildren() - 1; i >= 0; i--)
            stack.push_back({ parent->ChildAt(i), level, branch, parentPlan });
    };
    pushChildren(root, 0, root->CountChildren() > 1, -1);
    while (!stack.empty()) {
        Visit visit = stack.back();
        stack.pop_back();
        AbEpoch* epoch = visit.epoch;
        long children = epoch->CountChildren();
        plan.push_back({ epoch, visit.level, visit.branch, children > 0, BString() });
        // The parent's name is already known; only an epoch with its own asks for it.
        if (epoch->NameFromParent())
            plan.back().name = visit.parentPlan < 0 ? rootName : plan[(size_t)visit.parentPlan].name;
        else
            plan.back().name = epoch->Name();
        // The parent is passed on as an index, since plan may move its elements as it grows. The
        // row just added is the last one.
        pushChildren(epoch, visit.branch ? visit.level + 1 : visit.level, children > 1, (long)plan.size() - 1);
    }
}

// The serial is compared as well as the address, so another epoch found at the old root's address
// does not pass for it.
bool EpochListView::RowsCurrent() const
{
    AbEpoch* root = portal->RootEpoch();
    auto top = shown.find(root);
    return top != shown.end() && top->second.serial == Epoch::SerialOf(root) && Epoch::TreeStampOf(root) <= seenStamp;
}

// The root has no row and counts as not in the tree. The epoch is only compared by address and
// never read, so a pointer kept from earlier may be asked about. When the rows are behind the
// tree, the tree itself is searched.
bool EpochListView::InTree(const AbEpoch* epoch) const
{
    if (RowsCurrent())
        return epoch != portal->RootEpoch() && shown.count(epoch) > 0;
    std::vector<const AbEpoch*> stack { portal->RootEpoch() };
    while (!stack.empty()) {
        const AbEpoch* at = stack.back();
        stack.pop_back();
        for (long i = 0; i < at->CountChildren(); i++) {
            const AbEpoch* child = at->ChildAt(i);
            if (child == epoch)
                return true;
            stack.push_back(child);
        }
    }
    return false;
}

void EpochListView::SetListFrom()
{
    // Held over both steps, so that a rebuild after a failed attempt reads the same tree.
    PortalReadLock lock(portal);
    if (!FollowTree())
        Rebuild();
}

// Returns false when only a rebuild will do. Some rows may already have been changed by then,
// which does no harm because Rebuild discards them all.
bool EpochListView::FollowTree()
{
    AbEpoch* root = portal->RootEpoch();
    auto top = shown.find(root);
    if (top == shown.end() || top->second.serial != Epoch::SerialOf(root))
        return false;
    // Stored in seenStamp only at the end: during the walk every stamp must still be compared with
    // the old mark, and giving up must leave that mark as it was.
    uint64 now = Epoch::ReadStamp();
    changedRows = 0;
    // Down from the container, only into epochs below which something changed.
    std::vector<AbEpoch*> stack;
    if (Epoch::TreeStampOf(root) > seenStamp)
        stack.push_back(root);
    // Names are read once the rows are the tree's, each row then showing a live epoch.
    std::vector<const AbEpoch*> renamed;
    while (!stack.empty()) {
        AbEpoch* epoch = stack.back();
        stack.pop_back();
        // Rows made afresh on the way show their epochs as they are.
        if (shown.count(epoch) == 0)
            continue;
        if (Epoch::NameStampOf(epoch) > seenStamp)
            renamed.push_back(epoch);
        // FollowChildren itself puts the kept children with changes below them on the stack, so
        // the loop further down must not add them a second time.
        if (Epoch::ChildrenStampOf(epoch) > seenStamp) {
            if (!FollowChildren(epoch, &stack))
                return false;
            continue;
        }
        for (long i = 0; i < epoch->CountChildren(); i++)
            if (Epoch::TreeStampOf(epoch->ChildAt(i)) > seenStamp)
                stack.push_back(epoch->ChildAt(i));
    }
    // A renamed epoch may have lost its rows later in the walk, and looking it up in
    // ReadNamesBelow would then create an empty record for it.
    for (const AbEpoch* epoch : renamed)
        if (shown.count(epoch) > 0)
            ReadNamesBelow(epoch);
    seenStamp = now;
    return true;
}

// A new name also reaches the descendants that inherit it, so the whole run of rows from the epoch
// down is read again. The epoch must have a record in shown.
void EpochListView::ReadNamesBelow(const AbEpoch* epoch)
{
    const Shown& record = shown[epoch];
    // The root's record has no item; its descendants start at the first row.
    size_t first = record.item ? RowIndex(record.item) : 0;
    size_t end = first;
    std::vector<const AbEpoch*> counting { epoch };
    while (!counting.empty()) {
        auto at = shown.find(counting.back());
        counting.pop_back();
        if (at == shown.end())
            continue;
        // In pre-order a subtree is one unbroken run of rows, so counting its items gives the end
        // of the run.
        if (at->second.item)
            end++;
        counting.insert(counting.end(), at->second.children.begin(), at->second.children.end());
    }
    // The rows below are in pre-order: each row's parent is on the path above it.
    std::vector<std::pair<const AbEpoch*, BString>> path;
    for (size_t i = first; i < end && i < rows.size(); i++) {
        AbEpoch* shownEpoch = rows[i]->GetEpoch();
        const AbEpoch* parent = shownEpoch->Parent();
        // For rows A, B below A, C below B and then D below A, the path holds A, B, C when D is
        // reached and is cut back to A, whose name D may inherit.
        while (!path.empty() && path.back().first != parent)
            path.pop_back();
        // The first row has no parent on the path, so its epoch is asked directly.
        BString name = shownEpoch->NameFromParent() && !path.empty() ? path.back().second : shownEpoch->Name();
        if (rows[i]->SetName(name))
            InvalidateRow(rows[i].get());
        path.emplace_back(shownEpoch, std::move(name));
    }
}

// Makes the rows below one parent match its live children: first the rows that cannot stay are
// removed, then the live children are gone through in order, keeping or inserting each. Returns
// false once too many rows have changed.
bool EpochListView::FollowChildren(AbEpoch* parent, std::vector<AbEpoch*>* changedBelow)
{
    Shown& record = shown[parent];
    std::vector<AbEpoch*> live;
    for (long i = 0; i < parent->CountChildren(); i++)
        live.push_back(parent->ChildAt(i));
    EpochListItem* parentItem = record.item;
    size_t first = parentItem ? RowIndex(parentItem) + 1 : 0;
    // A branch row that gains its first child or loses its last is made again: whether a
    // row collapses is fixed when it is made.
    if (parentItem && parentItem->IsSuperItem() != (parentItem->Branch() && !live.empty())) {
        // Copied now, because RemoveShown destroys the item and erases the record they are read
        // from.
        uint32 level = parentItem->OutlineLevel();
        bool branch = parentItem->Branch();
        const AbEpoch* above = record.parent;
        // RemoveShown takes the parent out of this list and InsertShown does not put it back, so
        // the list is saved and restored with its order intact.
        std::vector<AbEpoch*> siblings = shown[above].children;
        if (!RemoveShown(parent) || InsertShown(parent, first - 1, level, branch) < 0)
            return false;
        shown[above].children = std::move(siblings);
        return true;
    }
    uint32 level = parentItem == nullptr ? 0 : parentItem->OutlineLevel() + (parentItem->Branch() ? 1 : 0);
    bool branch = live.size() > 1;
    // Children that gained or lost their last sibling change their level and colour, and
    // so do all their descendants.
    bool siblingsChanged = branch != (record.children.size() > 1);
    // Goes through a copy, since RemoveShown erases from record.children.
    for (AbEpoch* child : std::vector<AbEpoch*>(record.children)) {
        // A child's rows that already went with it to another parent are not ours to take.
        auto found = shown.find(child);
        if (found == shown.end() || found->second.parent != parent)
            continue;
        // Going from one child to two changes branch, so the old child is remade too; going from
        // two to three leaves the old ones in place.
        bool stays = !siblingsChanged && std::find(live.begin(), live.end(), child) != live.end()
            && found->second.serial == Epoch::SerialOf(child);
        if (!stays && !RemoveShown(child))
            return false;
    }
    size_t at = first;
    size_t kept = 0;
    for (AbEpoch* child : live) {
        // With A and C recorded and A, B, C live, A is kept, B does not match C and is inserted
        // after A's rows, and then C matches.
        if (kept < record.children.size() && record.children[kept] == child) {
            kept++;
            EpochListItem* item = shown[child].item;
            if (at >= rows.size() || rows[at].get() != item)
                at = RowIndex(item);
            // The kept child's rows end where the next row is no deeper, unless it is the
            // only child, after which nothing is placed.
            if (branch) {
                uint32 childLevel = rows[at]->OutlineLevel();
                for (at++; at < rows.size() && rows[at]->OutlineLevel() > childLevel; at++) { }
            }
            if (Epoch::TreeStampOf(child) > seenStamp)
                changedBelow->push_back(child);
            continue;
        }
        // Shown elsewhere, or out of order: its rows are made again here.
        if (shown.count(child) > 0) {
            // Rows taken from above the insertion point shift it up: with at 10 and three rows
            // removed from index 2, at becomes 7. If the child was recorded under this same
            // parent, it stood after the kept ones, so kept stays right.
            size_t was = RowIndex(shown[child].item);
            size_t count = rows.size();
            if (!RemoveShown(child))
                return false;
            if (was < at)
                at -= count - rows.size();
        }
        long added = InsertShown(child, at, level, branch);
        if (added < 0)
            return false;
        at += (size_t)added;
    }
    shown[parent].children = live;
    return true;
}

// Takes out an epoch's row and all those below it, working from the records alone; the epochs are
// not read, so they may already be gone from the tree. Returns true when there was nothing to
// remove, and false, with no row touched, when the limit would be passed.
bool EpochListView::RemoveShown(const AbEpoch* epoch)
{
    auto found = shown.find(epoch);
    if (found == shown.end())
        return true;
    std::vector<const AbEpoch*> doomed { epoch };
    // Stops collecting as soon as the limit is passed. With 60 changes made, a fifth row brings
    // the total to 65 and ends the attempt, while 64 is still allowed.
    for (size_t i = 0; i < doomed.size() && changedRows + doomed.size() <= MOST_SINGLE_CHANGES; i++) {
        auto record = shown.find(doomed[i]);
        if (record != shown.end())
            doomed.insert(doomed.end(), record->second.children.begin(), record->second.children.end());
    }
    changedRows += doomed.size();
    if (changedRows > MOST_SINGLE_CHANGES)
        return false;
    auto parent = shown.find(found->second.parent);
    if (parent != shown.end())
        std::erase(parent->second.children, epoch);
    size_t at = RowIndex(found->second.item);
    // From the bottom up, so that the indices of the rows still to be removed do not move.
    for (size_t i = doomed.size(); i-- > 0;)
        RemoveRow(at + i);
    for (const AbEpoch* gone : doomed)
        shown.erase(gone);
    return true;
}

// Inserts the epoch and everything below it from fullIndex on and returns the number of rows, or
// -1 before any is inserted. The caller must enter the epoch in its parent's recorded children.
long EpochListView::InsertShown(AbEpoch* epoch, size_t fullIndex, uint32 level, bool branch)
{
    // Counted first, so that a change too large is built afresh in one go.
    size_t count = 0;
    std::vector<const AbEpoch*> counting { epoch };
    while (!counting.empty() && changedRows + count <= MOST_SINGLE_CHANGES) {
        const AbEpoch* at = counting.back();
        counting.pop_back();
        count++;
        for (long i = 0; i < at->CountChildren(); i++)
            counting.push_back(at->ChildAt(i));
    }
    changedRows += count;
    if (changedRows > MOST_SINGLE_CHANGES)
        return -1;
    struct Visit {
        AbEpoch* epoch;
        uint32 level;
        bool branch;
        BString name;
    };
    // Only the top epoch's name is looked up through its ancestors; each one below gets it from
    // the visit above.
    std::vector<Visit> stack { { epoch, level, branch, InheritedName(epoch) } };
    size_t at = fullIndex;
    while (!stack.empty()) {
        Visit visit = std::move(stack.back());
        stack.pop_back();
        AbEpoch* shownEpoch = visit.epoch;
        long children = shownEpoch->CountChildren();
        InsertRow(at, { shownEpoch, visit.level, visit.branch, children > 0, visit.name });
        Shown& record = shown[shownEpoch];
        record = { rows[at].get(), Epoch::SerialOf(shownEpoch), shownEpoch->Parent(), {} };
        at++;
        uint32 childLevel = visit.branch ? visit.level + 1 : visit.level;
        for (long i = children - 1; i >= 0; i--) {
            AbEpoch* child = shownEpoch->ChildAt(i);
            // The loop runs backwards for the stack's sake, so each child goes in front to leave
            // the record in tree order.
            record.children.insert(record.children.begin(), child);
            stack.push_back({ child, childLevel, children > 1, child->NameFromParent() ? visit.name : child->Name() });
        }
    }
    return (long)count;
}

// Gives rows.size() when the item has no row.
size_t EpochListView::RowIndex(const EpochListItem* item) const
{
    for (size_t i = 0; i < rows.size(); i++)
        if (rows[i].get() == item)
            return i;
    return rows.size();
}

void EpochListView::RemoveRow(size_t fullIndex)
{
    EpochListItem* item = rows[fullIndex].get();
    // The item is destroyed below, so a click still waiting on it must be forgotten.
    if (clickedItem == item) {
        clickedItem = nullptr;
        renamePending = false;
    }
    // Must come before the erase, which destroys the item while the list would still point to it.
    RemoveItem(item);
    rows.erase(rows.begin() + (long)fullIndex);
}

void EpochListView::InsertRow(size_t fullIndex, const Planned& plan)
{
    auto item = std::make_unique<EpochListItem>(plan.epoch, plan.level, plan.branch, plan.hasChildren, plan.name);
    item->ReadTime(*units);
    item->SetEnabled(enabled);
    AddItem(item.get(), (int32)fullIndex);
    rows.insert(rows.begin() + (long)fullIndex, std::move(item));
}

// The caller holds the read lock. Closed branches and the selection are remembered by epoch, since
// every item is replaced.
void EpochListView::Rebuild()
{
    PlanRows();
    // Branches the user closed stay closed, and the selected epoch stays selected.
    std::unordered_set<const AbEpoch*> collapsed;
    for (const auto& item : rows)
        if (item->IsSuperItem() && !item->IsExpanded())
            collapsed.insert(item->GetEpoch());
    EpochListItem* selected = RowItem(CurrentSelection());
    const AbEpoch* selectedEpoch = selected ? selected->GetEpoch() : nullptr;
    EndSetEpochName();
    clickedItem = nullptr;
    renamePending = false;
    // The list lets go of its pointers before rows destroys the items.
    MakeEmpty();
    rows.clear();
    rows.reserve(plan.size());
    shown.clear();
    shown.reserve(plan.size() + 1);
    AbEpoch* root = portal->RootEpoch();
    // The root is recorded without an item, so that the top rows have a parent record to join.
    shown[root] = { nullptr, Epoch::SerialOf(root), nullptr, {} };
    BList added((int32)plan.size());
    for (const Planned& row : plan) {
        auto item = std::make_unique<EpochListItem>(row.epoch, row.level, row.branch, row.hasChildren, row.name);
        item->ReadTime(*units);
        item->SetEnabled(enabled);
        if (collapsed.count(row.epoch) > 0)
            item->SetExpanded(false);
        added.AddItem(item.get());
        AbEpoch* parent = row.epoch->Parent();
        // Pre-order guarantees that the parent's record is already complete; were it assigned
        // after its children, they would be wiped from it.
        shown[parent].children.push_back(row.epoch);
        shown[row.epoch] = { item.get(), Epoch::SerialOf(row.epoch), parent, {} };
        rows.push_back(std::move(item));
    }
    seenStamp = Epoch::ReadStamp();
    AddList(&added);
    // Nothing is selected when the epoch no longer has a row.
    for (int32 i = 0; selectedEpoch != nullptr && i < CountItems(); i++)
        if (RowItem(i)->GetEpoch() == selectedEpoch)
            Select(i);
    Invalidate();
}

void EpochListView::InvalidateRow(const EpochListItem* item)
{
    // A negative index means that the list is not displaying the row, so there is nothing to
    // redraw.
    int32 row = IndexOf(item);
    if (row >= 0)
        InvalidateItem(row);
}

// Compares addresses only, so it needs no lock. An epoch without a row, or null, clears the mark
// everywhere.
void EpochListView::SetCurrent(AbEpoch* epoch)
{
    for (size_t i = rows.size(); i-- > 0;) {
        EpochListItem* item = rows[i].get();
        bool current = item->GetEpoch() == epoch;
        if (item->Current() != current) {
            item->SetCurrent(current);
            InvalidateRow(item);
        }
    }
}

void EpochListView::ReadNames()
{
    // FollowTree picks up renamed epochs along with changed children; straight after another
    // update it finds no newer stamp and leaves the rows alone.
    SetListFrom();
}

void EpochListView::ReadTime(AbEpoch* epoch)
{
    // Reading the time goes to the epoch itself, unlike the comparison by address.
    PortalReadLock lock(portal);
    for (const auto& item : rows)
        if (item->GetEpoch() == epoch && item->ReadTime(*units))
            InvalidateRow(item.get());
}
