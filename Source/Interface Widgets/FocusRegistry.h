#pragma once

// The focus groups of a window: each group is a view with everything below it, the root
// first, so that the window can tell a box when the keyboard focus has left all of its
// parts (its text fields, its unit menu field, the unit menu itself). Groups are named by
// their index and only ever added; the registry does not own the views.

#include <vector>

class BView;

class FocusRegistry {
public:
    FocusRegistry() = default;
    virtual ~FocusRegistry() = default;
    FocusRegistry(const FocusRegistry&) = delete;
    FocusRegistry& operator=(const FocusRegistry&) = delete;

    // Makes a new group of the view and every view below it, menus' submenus included.
    virtual void Register(BView* view);

    // The first group that holds the view, or -1.
    long WhichGroup(BView* view) const;
    bool IsInGroup(long group, BView* view) const;
    // Null for an index that names no group.
    BView* RootOfGroup(long group) const;
    // When the keyboard focus moved from oldFocus to newFocus (either may be null), the
    // root of the group it left, which is told 'lost' so that it commits what the user
    // typed; null when the focus stayed within its group or came from outside every group.
    BView* LostGroupRoot(BView* oldFocus, BView* newFocus) const;

protected:
    // Called only from Register, so the newest group is the one being filled.
    virtual void RegisterTree(BView* view);
    virtual void RegisterOne(BView* view);

private:
    std::vector<std::vector<BView*>> groups;
};
