/*
 * Turns the rows selected in the list, or the name typed in a save panel, into a move to another
 * folder or a message to the target. Confirm and Invoked are the ways in: both read the selection
 * and go to SetDirectory for a folder, and otherwise on to Open or Save. Each of those copies the
 * panel's message, adds its refs or name, sends the copy and ends in Finished. The default
 * button's enabled state, set by UpdateButtons, is the gate that Confirm tests, so it has to be
 * current before Confirm runs.
 */
#include "platform/interface/filepanel/FilePanelWindow.h"

#include "platform/app/Message.h"
#include "platform/columnlist/ColumnListView.h"
#include "platform/interface/controls/Button.h"
#include "platform/interface/filepanel/ReplaceAlert.h"
#include "platform/interface/text/TextControl.h"
#include "platform/storage/Entry.h"
#include "platform/storage/Path.h"
#include "platform/storage/StorageDefs.h"

std::vector<FilePanelItem*> FilePanelWindow::SelectedItems() const
{
    // The pointers belong to the panel's item store and die when a folder is read again, so use
    // them before any SetDirectory and not after. The cast below holds because ReadDirectory fills
    // the list with FilePanelItem rows.
    std::vector<FilePanelItem*> chosen;
    for (int32 n = 0, row; (row = list->CurrentSelection(n)) >= 0; n++)
        chosen.push_back(static_cast<FilePanelItem*>(list->ItemAt(row)));
    return chosen;
}

bool FilePanelWindow::Accepts(const FilePanelItem* item) const
{
    return nodeFlavors & (item->IsFolder() ? B_DIRECTORY_NODE : B_FILE_NODE);
}

std::string FilePanelWindow::TypedName() const
{
    return nameField ? nameField->Text() : "";
}

void FilePanelWindow::UpdateButtons()
{
    // While pendingName is set a replace question is open; the button stays off, so Confirm cannot
    // open a second one.
    bool possible
        = mode == B_SAVE_PANEL ? is_leaf_name(TypedName().c_str()) && pendingName.empty() : !SelectedItems().empty();
    defaultButton->SetEnabled(possible);
}

void FilePanelWindow::Confirm()
{
    if (!defaultButton->IsEnabled())
        return;
    std::vector<FilePanelItem*> chosen = SelectedItems();
    // A single folder chosen is a folder to go into, unless folders are what is asked for.
    if (chosen.size() == 1 && chosen[0]->IsFolder() && (mode == B_SAVE_PANEL || !Accepts(chosen[0]))) {
        SetDirectory(chosen[0]->Ref().Path());
        return;
    }
    if (mode == B_OPEN_PANEL)
        Open(chosen);
    else
        Save(TypedName(), false);
}

void FilePanelWindow::Invoked()
{
    std::vector<FilePanelItem*> chosen = SelectedItems();
    if (chosen.size() != 1)
        return;
    if (chosen[0]->IsFolder()) {
        SetDirectory(chosen[0]->Ref().Path());
        return;
    }
    // Confirm saves under the field's text, so the name goes there first; UpdateButtons then
    // refreshes the button state that Confirm checks.
    if (mode == B_SAVE_PANEL)
        nameField->SetText(chosen[0]->Ref().name.c_str());
    UpdateButtons();
    Confirm();
}

void FilePanelWindow::Open(const std::vector<FilePanelItem*>& chosen)
{
    BMessage refs(*message);
    // Entries of a kind not asked for are left out: two files and a folder chosen with only
    // B_FILE_NODE set give two refs. If the message ends up with none, nothing is sent and the
    // panel stays open.
    for (FilePanelItem* item : chosen)
        if (Accepts(item))
            refs.AddRef("refs", &item->Ref());
    if (!refs.HasRef("refs"))
        return;
    target.SendMessage(&refs);
    Finished();
}

void FilePanelWindow::Save(const std::string& name, bool replacing)
{
    if (!is_leaf_name(name.c_str()))
        return;
    BPath path(directory.c_str(), name.c_str());
    // A link to a folder counts as a folder here, so typing the name of either goes into it
    // instead of saving.
    BEntry existing(path.Path(), true);
    if (existing.IsDirectory()) {
        SetDirectory(path.Path());
        return;
    }
    // With replacing true the question is skipped and the save goes ahead. Otherwise the name is
    // kept in pendingName and this call ends without sending anything.
    if (!replacing && BEntry(path.Path()).Exists()) {
        pendingName = name;
        alert = BMessenger(new ReplaceAlert(name.c_str(), Frame(), BMessenger(this)));
        UpdateButtons();
        return;
    }
    entry_ref folder;
    BPath(directory.c_str()).GetRef(&folder);
    BMessage save(*message);
    save.AddRef("directory", &folder);
    save.AddString("name", name.c_str());
    target.SendMessage(&save);
    Finished();
}

void FilePanelWindow::Finished()
{
    if (hideWhenDone)
        ClosePanel();
}
