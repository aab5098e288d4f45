/*
 * Shows a column list of sample rows beside buttons that open file panels, and writes the outcome
 * of each action to a status line. Everything comes back to MessageReceived: button presses,
 * invoked rows and the panels' answers. Each panel is built the first time it is asked for and
 * kept for later. The window owns the rows, while the list only refers to them.
 */
#include "ListsWindow.h"

#include "platform/app/AppDefs.h"
#include "platform/app/Message.h"
#include "platform/columnlist/CLVContainerView.h"
#include "platform/columnlist/ColumnListView.h"
#include "platform/interface/controls/Button.h"
#include "platform/interface/controls/StringView.h"
#include "platform/interface/filepanel/FilePanel.h"
#include "platform/storage/File.h"
#include "platform/storage/Path.h"

#include <string>

namespace {

enum : uint32 {
    SHOW_OPEN_PANEL = 'gopn',
    SHOW_SAVE_PANEL = 'gsvp',
    SAVE_CHOSEN = 'gsav',
    ROW_INVOKED = 'ginv',
};

// The level is the row's depth and branch marks a row that has others below it. Order matters in
// the table: the level 1 rows belong to the nearest level 0 row above them.
struct Row {
    const char* name;
    const char* time;
    uint32 level;
    bool branch;
};

// A history that forks twice, as an epoch list shows one.
const Row ROWS[] = {
    { "Genesis", "0.0000 yr", 0, false },
    { "Before the encounter", "1.5000 yr", 0, true },
    { "Close pass", "2.2500 yr", 1, false },
    { "Escape", "9.7500 yr", 1, false },
    { "Another try", "1.5000 yr", 0, true },
    { "Capture", "3.1250 yr", 1, false },
    { "Long run", "1.2346e5 yr", 1, false },
};

} // namespace

ListsWindow::ListsWindow()
    : BWindow(BRect(720, 60, 1239, 379), "Lists", B_TITLED_WINDOW, 0)
{
    BView* root = new BView(Bounds(), "root", B_FOLLOW_ALL, B_WILL_DRAW);
    root->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
    AddChild(root);

    // The list's constructor fills this in with the view that surrounds the list. That view, not
    // the list, is what gets added to the root.
    CLVContainerView* container = nullptr;
    list = new ColumnListView(BRect(10, 10, 289, 309), &container, "epochs", B_FOLLOW_ALL,
        B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE, B_SINGLE_SELECTION_LIST, true, false, true, B_FANCY_BORDER);
    // The expander takes column 0, so the name and time of a row go into columns 1 and 2.
    list->AddColumn(new CLVColumn(nullptr, 20, CLV_EXPANDER | CLV_NOT_RESIZABLE));
    list->AddColumn(new CLVColumn("Name", 150, 0, 40));
    list->AddColumn(new CLVColumn("Time", 90, CLV_RIGHT_JUSTIFIED, 40));
    list->SetInvocationMessage(new BMessage(ROW_INVOKED));
    for (const Row& row : ROWS) {
        items.push_back(std::make_unique<CLVEasyItem>(row.level, row.branch, true));
        items.back()->SetColumnContent(1, row.name);
        items.back()->SetColumnContent(2, row.time);
        list->AddItem(items.back().get());
    }
    root->AddChild(container);

    root->AddChild(new BButton(BRect(300, 10, 409, 38), "open", "Open\xe2\x80\xa6", new BMessage(SHOW_OPEN_PANEL),
        B_FOLLOW_RIGHT | B_FOLLOW_TOP));
    root->AddChild(new BButton(BRect(300, 46, 409, 74), "save", "Save\xe2\x80\xa6", new BMessage(SHOW_SAVE_PANEL),
        B_FOLLOW_RIGHT | B_FOLLOW_TOP));
    status = new BStringView(BRect(300, 86, 509, 106), "status", "", B_FOLLOW_RIGHT | B_FOLLOW_TOP);
    root->AddChild(status);
    SetSizeLimits(300, 4000, 150, 4000);
}

// Members are destroyed after this body and the window's views only later, in the base class, so
// the list has to let go of the rows here.
ListsWindow::~ListsWindow()
{
    // The rows are deleted before the list that shows them.
    list->MakeEmpty();
}

void ListsWindow::MessageReceived(BMessage* message)
{
    switch (message->what) {
    case SHOW_OPEN_PANEL:
        if (!openPanel) {
            BMessenger self(this);
            // No message is given, so the choice arrives under the default code, B_REFS_RECEIVED.
            openPanel = std::make_unique<BFilePanel>(B_OPEN_PANEL, &self);
        }
        openPanel->Show();
        break;
    case SHOW_SAVE_PANEL:
        if (!savePanel) {
            BMessenger self(this);
            // Gives the save panel's answer a code of its own in place of the default one.
            BMessage save(SAVE_CHOSEN);
            savePanel = std::make_unique<BFilePanel>(B_SAVE_PANEL, &self, nullptr, 0, false, &save);
            savePanel->SetSaveText("Untitled");
        }
        savePanel->Show();
        break;
    case B_REFS_RECEIVED:
        Opened(message);
        break;
    case SAVE_CHOSEN:
        Saved(message);
        break;
    case ROW_INVOKED: {
        // Stays at -1, and is shown so, if the message carries no index.
        int32 index = -1;
        message->FindInt32("index", &index);
        status->SetText(("Invoked row " + std::to_string(index)).c_str());
        break;
    }
    // A cancelled panel leaves the status line as it was.
    case B_CANCEL:
        break;
    default:
        BWindow::MessageReceived(message);
        break;
    }
}

void ListsWindow::Opened(BMessage* message)
{
    std::string names;
    entry_ref ref;
    // Collects refs until one isn't found: files a and b give "Opened a, b", and a message without
    // refs clears the status line.
    for (int32 i = 0; message->FindRef("refs", i, &ref) == B_OK; i++)
        names += (i ? ", " : "Opened ") + ref.name;
    status->SetText(names.c_str());
}

void ListsWindow::Saved(BMessage* message)
{
    entry_ref folder;
    const char* name = nullptr;
    // Both the folder and the name are needed to form the path; if either is absent, nothing is
    // written and the status stays.
    if (message->FindRef("directory", &folder) != B_OK || message->FindString("name", &name) != B_OK)
        return;
    BPath path(&folder);
    path.Append(name);
    // An existing file of that name is emptied first, so none of its old content remains after the
    // new text.
    BFile file(path.Path(), B_WRITE_ONLY | B_CREATE_FILE | B_ERASE_FILE);
    const char text[] = "Saved by kit-gallery.\n";
    // The terminating null is left out, so 22 bytes are written. A short write counts as a
    // failure, just like a file that couldn't be opened.
    bool written = file.InitCheck() == B_OK && file.Write(text, sizeof text - 1) == (ssize_t)(sizeof text - 1);
    status->SetText((std::string(written ? "Saved " : "Could not save ") + name).c_str());
}
