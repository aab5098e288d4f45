/*
 * Builds the list with its two hidden helpers, the name editor and the button that takes Enter,
 * and handles enabling, deleting and the helpers' messages. A rename works on ownPortal, whose
 * focus is the epoch being renamed; a deletion works on the simulation's portal. Rows may point to
 * epochs that have left the tree, so InTree is asked under a read lock before a row's epoch is
 * deleted or handed out as live.
 */
#include "Interface Widgets/EpochListView.h"

#include "Interface Widgets/EpochListItem.h"
#include "commands/DeleteEpochCommand.h"
#include "commands/LockingCommand.h"
#include "commands/PortalReadLock.h"
#include "platform/app/Message.h"
#include "platform/interface/Font.h"
#include "platform/interface/controls/Button.h"
#include "platform/interface/text/TextControl.h"

namespace {

constexpr const char* NARROWEST = "WW…";

} // namespace

EpochListView::EpochListView(BRect frame, const BMessenger& target, EpochPortal* portal, const UnitTables* units,
    CLVContainerView** containerView)
    : ColumnListView(frame, containerView, "Epoch List View", B_FOLLOW_ALL,
        B_WILL_DRAW | B_PULSE_NEEDED | B_FRAME_EVENTS | B_NAVIGABLE, B_SINGLE_SELECTION_LIST, true, false, true,
        B_FANCY_BORDER, be_plain_font)
    , portal(portal)
    , ownPortal(*portal)
    , units(units)
    , nameFactory(std::make_unique<EpochNameCommandFactory>(&ownPortal))
{
    // Null while no epoch is being renamed; the copy came with the simulation's focus.
    ownPortal.SetEpochTo(nullptr);
    float narrowest = be_plain_font->StringWidth(NARROWEST);
    AddColumn(new CLVColumn(nullptr, 20, CLV_NOT_RESIZABLE, 5));
    AddColumn(new CLVColumn(nullptr, 20, CLV_EXPANDER | CLV_NOT_RESIZABLE, narrowest));
    AddColumn(new CLVColumn("Name", be_plain_font->StringWidth("A fairly long name"), 0, narrowest));
    AddColumn(new CLVColumn("Time", be_plain_font->StringWidth("0.00000000 yr"), 0, narrowest));
    SetInvocationMessage(new BMessage(EDIT_EPOCH));
    SetTarget(target);

    editor = new BTextControl(BRect(0, 0, Bounds().Width(), 20), "Edit Epoch Name", "", "Epoch",
        new BMessage(SET_EPOCH_NAME), B_FOLLOW_LEFT | B_FOLLOW_TOP);
    editor->SetDivider(0);
    float width, height;
    editor->GetPreferredSize(&width, &height);
    editor->ResizeTo(Bounds().Width(), height);
    // Parked above the visible top until StartRename moves it over a row.
    editor->MoveTo(0, -height - 50);
    AddChild(editor);
    commitButton = new BButton(BRect(-20, -20, -10, -10), "Invoke Epoch Name", "", new BMessage(INVOKE_EPOCH_NAME));
    AddChild(commitButton);
}

// The list view's own destruction never looks at its items, so they go with the rows.
EpochListView::~EpochListView() = default;

void EpochListView::AllAttached()
{
    ColumnListView::AllAttached();
    // By default a control's messages go to its window; these must reach MessageReceived here.
    editor->SetTarget(this);
    commitButton->SetTarget(this);
}

void EpochListView::MessageReceived(BMessage* message)
{
    switch (message->what) {
    case SET_EPOCH_NAME:
    case INVOKE_EPOCH_NAME:
        // CommitName clears editing, so if both messages come for one rename, the second does
        // nothing.
        if (editing)
            CommitName();
        break;
    default:
        ColumnListView::MessageReceived(message);
    }
}

status_t EpochListView::Invoke(BMessage* message)
{
    if (!enabled)
        return B_NOT_ALLOWED;
    return ColumnListView::Invoke(message);
}

void EpochListView::SetEnabled(bool on)
{
    enabled = on;
    // An open rename is abandoned and its typed text dropped.
    if (!on)
        EndSetEpochName();
    for (const auto& row : rows)
        row->SetEnabled(on);
    Invalidate();
}

void EpochListView::DeleteSelected()
{
    auto* item = static_cast<EpochListItem*>(ItemAt(CurrentSelection()));
    if (!enabled || item == nullptr)
        return;
    {
        // The lock covers only the check and is released before the command runs.
        PortalReadLock lock(&ownPortal);
        if (!InTree(item->GetEpoch()))
            return;
    }
    EndSetEpochName();
    LockingCommand::Run(std::make_unique<DeleteEpochCommand>(portal, item->GetEpoch()), portal, true);
}

EpochListItem* EpochListView::RowItem(int32 index) const
{
    // The cast holds because InsertRow and Rebuild add nothing but EpochListItems.
    return static_cast<EpochListItem*>(ItemAt(index));
}

EpochListItem* EpochListView::LiveRowItem(int32 index)
{
    EpochListItem* item = RowItem(index);
    if (item == nullptr)
        return nullptr;
    PortalReadLock lock(portal);
    // InTree compares pointers without following the row's own, so it can be asked about an epoch
    // that is already gone.
    return InTree(item->GetEpoch()) ? item : nullptr;
}
