#include "Interface Widgets/EpochListView.h"

#include "Interface Widgets/EpochListItem.h"
#include "commands/PortalReadLock.h"
#include "model/AbEpoch.h"
#include "model/UnitTables.h"
#include "platform/support/List.h"

#include <unordered_map>
#include <unordered_set>

namespace {

// Beyond this many rows to add or take away, building the list afresh in one go is quicker.
constexpr size_t MOST_SINGLE_CHANGES = 64;

// What an epoch is called, asked of the ancestor whose name it inherits without asking
// every generation in turn: a history can be thousands of epochs deep.
BString InheritedName(const AbEpoch* epoch)
{
    while (epoch->NameFromParent() && epoch->Parent() != nullptr)
        epoch = epoch->Parent();
    return epoch->Name();
}

} // namespace

void EpochListView::PlanRows(bool withNames)
{
    plan.clear();
    PortalReadLock lock(portal);
    AbEpoch* root = portal->RootEpoch();
    BString rootName = withNames ? InheritedName(root) : BString();
    // Walked with a stack of its own, as deep as the history.
    struct Visit {
        AbEpoch* epoch;
        uint32 level;
        bool branch;
        long parentPlan;
    };
    std::vector<Visit> stack;
    auto pushChildren = [&stack](AbEpoch* parent, uint32 level, bool branch, long parentPlan) {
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
        if (withNames && epoch->NameFromParent())
            plan.back().name = visit.parentPlan < 0 ? rootName : plan[(size_t)visit.parentPlan].name;
        else if (withNames)
            plan.back().name = epoch->Name();
        pushChildren(epoch, visit.branch ? visit.level + 1 : visit.level, children > 1, (long)plan.size() - 1);
    }
}

bool EpochListView::InTree(const AbEpoch* epoch) const
{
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
    PlanRows(false);
    auto fits = [](const EpochListItem* item, const Planned& row) {
        return item->GetEpoch() == row.epoch && item->OutlineLevel() == row.level && item->Branch() == row.branch
            && item->IsSuperItem() == (row.branch && row.hasChildren);
    };
    // Most changes touch a few rows in one place: the rows before and after it stay. A
    // change of the tree leaves the names that the epochs show as they were.
    size_t first = 0;
    while (first < rows.size() && first < plan.size() && fits(rows[first].get(), plan[first]))
        first++;
    size_t rowsEnd = rows.size();
    size_t planEnd = plan.size();
    while (rowsEnd > first && planEnd > first && fits(rows[rowsEnd - 1].get(), plan[planEnd - 1])) {
        rowsEnd--;
        planEnd--;
    }
    if ((rowsEnd - first) + (planEnd - first) > MOST_SINGLE_CHANGES) {
        Rebuild();
        return;
    }
    // In between, a row that the plan places later, or wants in another shape, is taken
    // away; a planned row that no row shows is added.
    std::unordered_map<const AbEpoch*, const Planned*> wanted;
    for (size_t i = first; i < planEnd; i++)
        wanted.emplace(plan[i].epoch, &plan[i]);
    std::unordered_set<const AbEpoch*> ahead;
    for (size_t i = first; i < rowsEnd; i++)
        ahead.insert(rows[i]->GetEpoch());
    auto stays = [&](const EpochListItem* item) {
        auto found = wanted.find(item->GetEpoch());
        return found != wanted.end() && fits(item, *found->second);
    };
    PortalReadLock lock(portal);
    size_t row = first;
    for (size_t i = first; i < planEnd; i++) {
        Planned& next = plan[i];
        while (
            rowsEnd > row && !fits(rows[row].get(), next) && (!stays(rows[row].get()) || ahead.count(next.epoch) > 0)) {
            ahead.erase(rows[row]->GetEpoch());
            RemoveRow(row);
            rowsEnd--;
        }
        if (rowsEnd > row && fits(rows[row].get(), next)) {
            ahead.erase(next.epoch);
            row++;
            continue;
        }
        next.name = InheritedName(next.epoch);
        InsertRow(row++, next);
        rowsEnd++;
    }
    while (rowsEnd > row) {
        RemoveRow(row);
        rowsEnd--;
    }
}

void EpochListView::RemoveRow(size_t fullIndex)
{
    EpochListItem* item = rows[fullIndex].get();
    if (clickedItem == item) {
        clickedItem = nullptr;
        renamePending = false;
    }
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

void EpochListView::Rebuild()
{
    PlanRows(true);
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
    MakeEmpty();
    rows.clear();
    rows.reserve(plan.size());
    BList added((int32)plan.size());
    {
        PortalReadLock lock(portal);
        for (const Planned& row : plan) {
            auto item = std::make_unique<EpochListItem>(row.epoch, row.level, row.branch, row.hasChildren, row.name);
            item->ReadTime(*units);
            item->SetEnabled(enabled);
            if (collapsed.count(row.epoch) > 0)
                item->SetExpanded(false);
            added.AddItem(item.get());
            rows.push_back(std::move(item));
        }
    }
    AddList(&added);
    for (int32 i = 0; selectedEpoch != nullptr && i < CountItems(); i++)
        if (RowItem(i)->GetEpoch() == selectedEpoch)
            Select(i);
    Invalidate();
}

void EpochListView::InvalidateRow(const EpochListItem* item)
{
    int32 row = IndexOf(item);
    if (row >= 0)
        InvalidateItem(row);
}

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
    PlanRows(true);
    // The rows are the plan, unless the tree changed and its notice is still on its way.
    bool same = plan.size() == rows.size();
    for (size_t i = 0; same && i < rows.size(); i++)
        same = rows[i]->GetEpoch() == plan[i].epoch;
    if (!same) {
        SetListFrom();
        PlanRows(true);
    }
    for (size_t i = 0; i < rows.size() && i < plan.size(); i++)
        if (rows[i]->GetEpoch() == plan[i].epoch && rows[i]->SetName(plan[i].name))
            InvalidateRow(rows[i].get());
}

void EpochListView::ReadTime(AbEpoch* epoch)
{
    PortalReadLock lock(portal);
    for (const auto& item : rows)
        if (item->GetEpoch() == epoch && item->ReadTime(*units))
            InvalidateRow(item.get());
}
