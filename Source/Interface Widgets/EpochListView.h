#pragma once

// The epoch tree as a list: one row per epoch in pre-order, with its name and its time,
// the focus epoch starred. An epoch with siblings is a branch: its descendants sit one
// level deeper and can be collapsed under it.
//
// A single click on a row's name, not followed by a second click, starts a rename in
// place after a moment: an editor opens over the name; Enter commits the name (an empty
// one makes the epoch inherit its parent's name again), Escape, leaving the window or
// clicking elsewhere abandons it. A double click (or Enter on a selected row) sends
// 'edep' with the row's "index" to the target, which makes that epoch the focus epoch.
//
// The rows follow the tree without being rebuilt: SetListFrom and ReadNames find by the
// epochs' change stamps where the tree or a name changed and add, take away or read again
// only the rows there; only rows whose text changed are redrawn.
// While disabled (the simulation runs) the rows are greyed and nothing is renamed,
// deleted or chosen.
//
// Runs on its window's thread, like every view; the tree is read under the portal's read
// lock.

#include "commands/EpochNameCommandFactory.h"
#include "model/EpochPortal.h"
#include "platform/app/Messenger.h"
#include "platform/columnlist/ColumnListView.h"

#include <memory>
#include <unordered_map>
#include <vector>

class AbEpoch;
class BButton;
class BTextControl;
class EpochListItem;
class UnitTables;

class EpochListView : public ColumnListView {
public:
    // Message codes: the editor's, the commit button's, and the invocation's.
    static constexpr uint32 SET_EPOCH_NAME = 'sepn';
    static constexpr uint32 INVOKE_EPOCH_NAME = 'inen';
    static constexpr uint32 EDIT_EPOCH = 'edep';
    // How long after a single click the rename starts, unless a second click came.
    static constexpr bigtime_t RENAME_DELAY = 750000;

    // frame is the frame of the container that *containerView receives. Times are shown
    // with the abbreviations of units.
    EpochListView(BRect frame, const BMessenger& target, EpochPortal* portal, const UnitTables* units,
        CLVContainerView** containerView);
    ~EpochListView() override;

    void AllAttached() override;
    void MouseDown(BPoint where) override;
    void Pulse() override;
    void MessageReceived(BMessage* message) override;
    void WindowActivated(bool active) override;
    void MakeFocus(bool focus = true) override;
    // Nothing is chosen while disabled.
    status_t Invoke(BMessage* message = nullptr) override;

    // Brings the rows in line with the tree.
    void SetListFrom();
    // Stars the row of epoch, and no other.
    void SetCurrent(AbEpoch* epoch);
    void ReadNames();
    void ReadTime(AbEpoch* epoch);
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return enabled; }
    void EndSetEpochName();
    // Commits a rename in progress; true when one was.
    bool CommitChanges();
    // Deletes the selected row's epoch, undoably; nothing without a selection.
    void DeleteSelected();

    bool Editing() const { return editing; }
    BTextControl* NameEditor() const { return editor; }
    EpochListItem* RowItem(int32 index) const;
    // The same, or null when the row's epoch has left the tree and the rows have not yet
    // followed.
    EpochListItem* LiveRowItem(int32 index);

private:
    // A row as the tree asks for it.
    struct Planned {
        AbEpoch* epoch;
        uint32 level;
        bool branch;
        bool hasChildren;
        BString name;
    };

    // What the rows show of an epoch. The epochs are only keys here: one may be gone
    // before the rows follow.
    struct Shown {
        // Null for the container epoch, which has no row.
        EpochListItem* item;
        uint64 serial;
        const AbEpoch* parent;
        std::vector<AbEpoch*> children;
    };

    // Lays out in plan the rows that the tree asks for, in pre-order, with their names.
    // Callers hold the read lock, as they do for all that reads the tree below.
    void PlanRows();
    // Whether epoch is still in the tree; rows may outlive their epochs until the next
    // SetListFrom.
    bool InTree(const AbEpoch* epoch) const;
    // Whether the rows show the tree as it is.
    bool RowsCurrent() const;
    // Brings the rows in line where the tree changed since they last followed it; false
    // when the change is too large for that, and the rows are to be built afresh.
    bool FollowTree();
    // Reads again the names of epoch's rows and its descendants'.
    void ReadNamesBelow(const AbEpoch* epoch);
    bool FollowChildren(AbEpoch* parent, std::vector<AbEpoch*>* changedBelow);
    // Takes away the rows of epoch and its descendants, as shown.
    bool RemoveShown(const AbEpoch* epoch);
    // Adds rows for epoch and its descendants from fullIndex on; the number of rows, or -1
    // when there are too many.
    long InsertShown(AbEpoch* epoch, size_t fullIndex, uint32 level, bool branch);
    size_t RowIndex(const EpochListItem* item) const;
    // Where a click starts a rename: the name column less a margin on both sides.
    bool InNameColumn(BPoint where) const;
    void StartRename();
    void CommitName();
    void InvalidateRow(const EpochListItem* item);
    // Takes the row out of the list and destroys it.
    void RemoveRow(size_t fullIndex);
    void InsertRow(size_t fullIndex, const Planned& plan);
    // Builds every row afresh.
    void Rebuild();

    // The simulation's portal, and a copy whose focus is the epoch being renamed.
    EpochPortal* portal;
    EpochPortal ownPortal;
    const UnitTables* units;
    BTextControl* editor;
    BButton* commitButton;
    std::unique_ptr<EpochNameCommandFactory> nameFactory;
    // The rows in the order of the full list; the list does not own its items.
    std::vector<std::unique_ptr<EpochListItem>> rows;
    // Kept from one reading of the tree to the next, so that its memory is reused.
    std::vector<Planned> plan;
    std::unordered_map<const AbEpoch*, Shown> shown;
    // The change stamp at which the rows last followed the tree; 0 before they first did.
    uint64 seenStamp = 0;
    // Rows added and taken away while following one change.
    size_t changedRows = 0;
    EpochListItem* clickedItem = nullptr;
    bigtime_t clickTime = 0;
    bool renamePending = false;
    bool editing = false;
    bool enabled = true;
};
