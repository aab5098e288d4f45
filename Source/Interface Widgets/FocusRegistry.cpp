/*
 * Sorts views into numbered groups and works out which group the keyboard focus has left. Register
 * opens a group and RegisterTree fills it through RegisterOne, parents before children, which is
 * why RootOfGroup can take the first member.
 */
#include "Interface Widgets/FocusRegistry.h"

#include "platform/interface/menus/Menu.h"
#include "platform/interface/menus/MenuItem.h"

#include <algorithm>

void FocusRegistry::Register(BView* view)
{
    groups.emplace_back();
    RegisterTree(view);
}

void FocusRegistry::RegisterTree(BView* view)
{
    RegisterOne(view);
    for (int32 i = 0; i < view->CountChildren(); i++)
        RegisterTree(view->ChildAt(i));
    // A menu's submenus are not its children, yet the focus passes into them while open.
    if (auto* menu = dynamic_cast<BMenu*>(view)) {
        for (int32 i = menu->CountItems() - 1; i >= 0; i--)
            if (BMenu* submenu = menu->ItemAt(i)->Submenu())
                RegisterTree(submenu);
    }
}

void FocusRegistry::RegisterOne(BView* view)
{
    groups.back().push_back(view);
}

long FocusRegistry::WhichGroup(BView* view) const
{
    for (size_t i = 0; i < groups.size(); i++)
        if (std::find(groups[i].begin(), groups[i].end(), view) != groups[i].end())
            return (long)i;
    return -1;
}

bool FocusRegistry::IsInGroup(long group, BView* view) const
{
    // The -1 that WhichGroup gives for an unknown view is accepted here and belongs to no group.
    if (group < 0 || (size_t)group >= groups.size())
        return false;
    const std::vector<BView*>& members = groups[(size_t)group];
    return std::find(members.begin(), members.end(), view) != members.end();
}

BView* FocusRegistry::RootOfGroup(long group) const
{
    if (group < 0 || (size_t)group >= groups.size() || groups[(size_t)group].empty())
        return nullptr;
    return groups[(size_t)group].front();
}

BView* FocusRegistry::LostGroupRoot(BView* oldFocus, BView* newFocus) const
{
    if (oldFocus == nullptr || oldFocus == newFocus)
        return nullptr;
    long group = WhichGroup(oldFocus);
    // Tests the old group itself instead of comparing two WhichGroup results: a new focus held by
    // groups 0 and 1 still counts as inside group 1. A null newFocus is in no group, so it counts
    // as leaving.
    if (group < 0 || IsInGroup(group, newFocus))
        return nullptr;
    return RootOfGroup(group);
}
