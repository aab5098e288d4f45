/*
 * Moves the panel to a folder and fills the views that depend on it. SetDirectory checks the path,
 * stores it, rebuilds the folder menu and, if the window is showing, has ReadDirectory refill the
 * list. ReadDirectory drops the old rows, reads and filters the entries, sorts them and adds them
 * to the list. The list holds plain pointers to rows that the items vector owns, so the two must
 * be emptied and filled together.
 */
#include "platform/interface/filepanel/FilePanelWindow.h"

#include "platform/app/Message.h"
#include "platform/columnlist/ColumnListView.h"
#include "platform/interface/filepanel/FilePanelCodes.h"
#include "platform/interface/filepanel/RefFilter.h"
#include "platform/interface/menus/MenuField.h"
#include "platform/interface/menus/MenuItem.h"
#include "platform/interface/menus/PopUpMenu.h"
#include "platform/storage/Directory.h"
#include "platform/storage/Entry.h"
#include "platform/storage/Node.h"
#include "platform/storage/NodeInfo.h"
#include "platform/storage/Path.h"

#include <algorithm>

status_t FilePanelWindow::SetDirectory(const std::string& path)
{
    // All the checks come before the first change, so a refused path leaves the folder, menu and
    // list as they were. Something that exists but is no folder gives B_BAD_VALUE, a missing entry
    // B_ENTRY_NOT_FOUND.
    BPath normal(path.c_str());
    if (normal.InitCheck() != B_OK)
        return B_BAD_VALUE;
    BEntry entry(normal.Path(), true);
    if (!entry.IsDirectory())
        return entry.Exists() ? B_BAD_VALUE : B_ENTRY_NOT_FOUND;
    BDirectory folder(normal.Path());
    if (folder.InitCheck() != B_OK)
        return folder.InitCheck();
    directory = normal.Path();
    BuildFolderMenu();
    // A hidden panel reads its folder when it is shown.
    if (!IsHidden())
        ReadDirectory();
    return B_OK;
}

void FilePanelWindow::BuildFolderMenu()
{
    BMenu* menu = folderField->Menu();
    menu->RemoveItems(0, menu->CountItems(), true);
    BPath folder(directory.c_str());
    // Walks upwards until there is no parent: /home/user gives entries for user, home and /, in
    // that order. The root has an empty leaf, hence the "/" in its place. An item is added before
    // the parent is looked up, so ItemAt(0) below exists and is the current folder.
    while (true) {
        auto* choose = new BMessage(FILE_PANEL_FOLDER);
        choose->AddString("path", folder.Path());
        std::string leaf = *folder.Leaf() ? folder.Leaf() : "/";
        menu->AddItem(new BMenuItem(FilePanelItem::DisplayName(leaf).c_str(), choose));
        BPath parent;
        if (folder.GetParent(&parent) != B_OK)
            break;
        folder = parent;
    }
    menu->ItemAt(0)->SetMarked(true);
    // Reaches just the items present now, so it has to follow the loop.
    menu->SetTargetForItems(this);
}

void FilePanelWindow::ClearItems()
{
    // The list lets go of its pointers before the rows are freed.
    list->MakeEmpty();
    items.clear();
}

void FilePanelWindow::ReadDirectory()
{
    ClearItems();
    BDirectory folder(directory.c_str());
    entry_ref ref;
    std::vector<FilePanelItem*> found;
    // A folder that cannot be opened ends the loop at once and leaves an empty list.
    while (folder.InitCheck() == B_OK && folder.GetNextRef(&ref) == B_OK) {
        // Hidden entries stay hidden, as in every file manager.
        if (ref.name.empty() || ref.name[0] == '.')
            continue;
        // Follows links, so size, date and kind are those of the target. When the stat fails, as
        // for a link whose target is gone, the row is still made, with no stat, and a filter sees
        // a zeroed one.
        BEntry entry(&ref, true);
        struct stat st = {};
        bool known = entry.GetStat(&st) == B_OK;
        if (filter) {
            BNode node(&entry);
            char type[B_MIME_TYPE_LENGTH] = "";
            BNodeInfo info(&node);
            if (info.GetType(type) != B_OK)
                type[0] = '\0';
            if (!filter->Filter(&ref, &node, &st, type))
                continue;
        }
        items.push_back(std::make_unique<FilePanelItem>(ref, known ? &st : nullptr));
        // Growing the vector moves the owning pointers but not the rows, so the addresses kept
        // here stay valid for sorting.
        found.push_back(items.back().get());
    }
    std::sort(found.begin(), found.end(), FilePanelItem::Before);
    for (FilePanelItem* item : found)
        list->AddItem(item);
    list->ScrollTo(0, 0);
    UpdateButtons();
}
