#include "Interface Widgets/EpochListView.h"

#include "Interface Widgets/EpochListItem.h"
#include "commands/PortalReadLock.h"
#include "model/AbEpoch.h"
#include "model/UnitTables.h"
#include "platform/support/List.h"

#include <unordered_map>
#include <unordered_set>

// A row as the tree asks for it. The name is worked out here from the parent's, because
// an epoch that inherits its name asks every ancestor for it.
struct EpochListView::Planned {
    AbEpoch* epoch;
    uint32 level;
    bool branch;
    bool hasChildren;
    BString name;
};

namespace {

// Beyond this many rows to add or take away, building the list afresh in one go is quicker.
constexpr size_t MOST_SINGLE_CHANGES = 64;

} // namespace

std::vector<EpochListView::Planned> EpochListView::PlanRows()
{
    std::vector<Planned> plan;
    PortalReadLock lock(portal);
    AbEpoch* root = portal->RootEpoch();
    BString rootName = root->Name();
    // Walked with a stack of its own: a history of thousands of epochs is that deep.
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
        BString name;
        if (epoch->NameFromParent() && epoch->Parent() != nullptr)
            name = visit.parentPlan < 0 ? rootName : plan[(size_t)visit.parentPlan].name;
        else
            name = epoch->Name();
        long children = epoch->CountChildren();
        plan.push_back({ epoch, visit.level, visit.branch, children > 0, name });
        pushChildren(epoch, visit.branch ? visit.level + 1 : visit.level, children > 1, (long)plan.size() - 1);
    }
    return plan;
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
    std::vector<Planned> plan = PlanRows();
    std::unordered_map<const AbEpoch*, const Planned*> wanted;
    wanted.reserve(plan.size());
    for (const Planned& row : plan)
        wanted.emplace(row.epoch, &row);
    auto fits = [](const EpochListItem* item, const Planned& row) {
        return item->GetEpoch() == row.epoch && item->OutlineLevel() == row.level && item->Branch() == row.branch
            && item->IsSuperItem() == (row.branch && row.hasChildren);
    };
    auto stays = [&wanted, &fits](const EpochListItem* item) {
        auto found = wanted.find(item->GetEpoch());
        return found != wanted.end() && fits(item, *found->second);
    };
    // Merges the rows with the plan, in order: a row that the plan places later, or wants
    // in another shape, is taken away; a planned row that no row shows is added. Without
    // apply it only counts what it would change, and gives up past the most worth doing.
    auto merge = [&](bool apply) {
        PortalReadLock lock(portal);
        std::unordered_set<const AbEpoch*> ahead;
        for (const auto& item : rows)
            ahead.insert(item->GetEpoch());
        size_t changes = 0;
        size_t row = 0;
        for (const Planned& next : plan) {
            while (row < rows.size() && !fits(rows[row].get(), next)
                && (!stays(rows[row].get()) || ahead.count(next.epoch) > 0)) {
                ahead.erase(rows[row]->GetEpoch());
                if (apply)
                    RemoveRow(row);
                else
                    row++;
                changes++;
            }
            if (!apply && changes > MOST_SINGLE_CHANGES)
                return changes;
            if (row < rows.size() && fits(rows[row].get(), next)) {
                ahead.erase(next.epoch);
                EpochListItem* item = rows[row++].get();
                if (apply && (item->SetName(next.name) | item->ReadTime(*units)))
                    InvalidateRow(item);
                continue;
            }
            changes++;
            if (apply)
                InsertRow(row++, next);
        }
        changes += rows.size() - row;
        if (apply)
            while (rows.size() > row)
                RemoveRow(row);
        return changes;
    };
    if (merge(false) > MOST_SINGLE_CHANGES)
        Rebuild(plan);
    else
        merge(true);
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

void EpochListView::Rebuild(const std::vector<Planned>& plan)
{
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
    std::vector<Planned> plan = PlanRows();
    std::unordered_map<const AbEpoch*, const BString*> names;
    names.reserve(plan.size());
    for (const Planned& row : plan)
        names.emplace(row.epoch, &row.name);
    for (const auto& item : rows) {
        auto found = names.find(item->GetEpoch());
        if (found != names.end() && item->SetName(*found->second))
            InvalidateRow(item.get());
    }
}

void EpochListView::ReadTime(AbEpoch* epoch)
{
    PortalReadLock lock(portal);
    for (const auto& item : rows)
        if (item->GetEpoch() == epoch && item->ReadTime(*units))
            InvalidateRow(item.get());
}
