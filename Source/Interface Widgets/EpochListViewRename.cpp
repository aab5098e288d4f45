/*
 * Carries a rename from click to command. MouseDown notes the row and the time, Pulse waits out
 * the delay, StartRename lays the editor over the name, and CommitName turns the text into a
 * command on ownPortal. EndSetEpochName is the common way out, with or without a commit: it hides
 * the editor and clears the rename's state.
 */
#include "Interface Widgets/EpochListView.h"

#include "Interface Widgets/EpochListItem.h"
#include "commands/InheritEpochNameCommand.h"
#include "commands/LockingCommand.h"
#include "commands/PortalReadLock.h"
#include "model/AbEpoch.h"
#include "platform/app/Message.h"
#include "platform/interface/Window.h"
#include "platform/interface/controls/Button.h"
#include "platform/interface/text/TextControl.h"
#include "platform/interface/text/TextView.h"
#include "platform/kernel/OS.h"

#include <algorithm>
#include <cmath>

namespace {

// Between the name column's edges and the editor, and the part of the column where a
// click asks for a rename.
constexpr float NAME_MARGIN = 7;

} // namespace

bool EpochListView::InNameColumn(BPoint where) const
{
    BRect column = ColumnFrame(EpochListItem::NAME_COLUMN);
    // A column at 100 with a width of 80 takes clicks from 107 to 174, the span the editor will
    // cover.
    return where.x >= column.left + NAME_MARGIN && where.x <= column.left + column.Width() + 1 - NAME_MARGIN;
}

void EpochListView::MouseDown(BPoint where)
{
    int32 clicks = 1;
    if (BMessage* message = Window()->CurrentMessage())
        message->FindInt32("clicks", &clicks);
    // Runs first: should it give the list the focus, MakeFocus clears renamePending and
    // ownPortal's focus, which are set below.
    ColumnListView::MouseDown(where);
    if (clicks != 1) {
        renamePending = false;
        ownPortal.SetEpochTo(nullptr);
        return;
    }
    clickTime = system_time();
    clickedItem = RowItem(IndexOf(where));
    if (clickedItem == nullptr)
        return;
    PortalReadLock lock(portal);
    if (!InTree(clickedItem->GetEpoch()))
        return;
    ownPortal.SetEpochTo(clickedItem->GetEpoch());
    renamePending = enabled && InNameColumn(where);
}

void EpochListView::Pulse()
{
    if (renamePending && system_time() - clickTime >= RENAME_DELAY)
        StartRename();
    // When the focus has left the editor the list takes it, and MakeFocus abandons the rename.
    if (editing && !editor->TextView()->IsFocus())
        MakeFocus(true);
}

void EpochListView::StartRename()
{
    renamePending = false;
    // Negative when the list no longer shows the row; then no rename starts.
    int32 row = IndexOf(clickedItem);
    if (!enabled || row < 0)
        return;
    BString name;
    {
        PortalReadLock lock(portal);
        if (!InTree(clickedItem->GetEpoch()))
            return;
        name = clickedItem->GetEpoch()->Name();
    }
    ownPortal.SetEpochTo(clickedItem->GetEpoch());
    BRect column = ColumnFrame(EpochListItem::NAME_COLUMN);
    float height = editor->Bounds().Height();
    editor->ResizeTo(column.Width() + 1 - 2 * NAME_MARGIN, height);
    BRect rowFrame = ItemFrame(row);
    BRect bounds = Bounds();
    // Centres the editor on the row: 24 high over a row of 16, it starts 4 above. The next line
    // keeps it in view, the top edge winning when the view is too low for it.
    float top = rowFrame.top - std::ceil((height - rowFrame.Height()) / 2);
    top = std::max(bounds.top, std::min(top, bounds.bottom - height));
    editor->MoveTo(column.left + NAME_MARGIN, top);
    editor->SetText(name.String());
    editor->MakeFocus(true);
    editor->TextView()->SelectAll();
    editing = true;
    commitButton->MakeDefault(true);
}

void EpochListView::CommitName()
{
    BString text(editor->Text());
    // Fetched before EndSetEpochName sets it to null.
    AbEpoch* epoch = ownPortal.FocusEpoch();
    // Before the command runs: running it asks every observer, this list too, to commit.
    editing = false;
    renamePending = false;
    BString oldName;
    bool alive = false;
    bool topLevel = false;
    {
        // The epoch's name and parent are read only once InTree has found it; the lock ends before
        // a command runs.
        PortalReadLock lock(portal);
        alive = InTree(epoch);
        if (alive) {
            oldName = epoch->Name();
            topLevel = epoch->Parent() == portal->RootEpoch();
        }
    }
    if (alive && enabled) {
        // Cleared, the name is the parent's again; a top-level epoch has none to take.
        if (text.Length() == 0) {
            // An epoch that already inherits its name needs no command.
            if (!topLevel && !epoch->NameFromParent())
                LockingCommand::Run(std::make_unique<InheritEpochNameCommand>(&ownPortal), &ownPortal, true);
        } else if (LCommand* command = nameFactory->GetCommand(oldName, text, true)) {
            command->Execute();
        }
    }
    // Reached in every case: if the epoch has gone or the list is disabled, the typed text is
    // dropped.
    EndSetEpochName();
}

void EpochListView::EndSetEpochName()
{
    renamePending = false;
    if (editor->TextView()->IsFocus())
        editor->TextView()->MakeFocus(false);
    // Measured from the scrolled top: at 200, an editor 24 high goes to 174, just out of sight.
    editor->MoveTo(0, Bounds().top - editor->Bounds().Height() - 2);
    commitButton->MakeDefault(false);
    ownPortal.SetEpochTo(nullptr);
    editing = false;
}

bool EpochListView::CommitChanges()
{
    if (!editing)
        return false;
    CommitName();
    // Says that a rename was open, not that the name changed.
    return true;
}

void EpochListView::WindowActivated(bool active)
{
    ColumnListView::WindowActivated(active);
    if (!active)
        EndSetEpochName();
}

void EpochListView::MakeFocus(bool focus)
{
    ColumnListView::MakeFocus(focus);
    if (focus)
        EndSetEpochName();
}
