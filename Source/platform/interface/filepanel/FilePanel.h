#pragma once

// A window in which the user chooses files to open, or a folder and a name to save under.
//
// An open panel sends its message (B_REFS_RECEIVED unless another was set) with one
// entry_ref in "refs" for each chosen entry. A save panel sends its message
// (B_SAVE_REQUESTED unless another was set) with "directory", an entry_ref of the folder,
// and "name", the file's name; it asks before naming a file that exists. The panel writes
// no file itself. Whenever the panel closes (Cancel, the close box, Escape, or after it
// sent its message when it hides when done), it sends B_CANCEL with "old_what", the code of
// its message, and "source", the panel. Messages go to the target, the application unless
// another was given.
//
// Every call may come from any thread: the panel's state lives in its window, which each
// call locks.

#include "platform/app/Messenger.h"
#include "platform/storage/EntryRef.h"
#include "platform/support/SupportDefs.h"

class BMessage;
class BRefFilter;
class BWindow;
class FilePanelWindow;

enum file_panel_mode : uint32 {
    B_OPEN_PANEL,
    B_SAVE_PANEL,
};

class BFilePanel {
public:
    // A null target means the application; a null directory the current folder; node
    // flavors 0 means B_FILE_NODE (which kinds an open panel may send: folders are always
    // listed, to move through). The message is copied. The filter, when given, must outlive
    // the panel. The panel starts hidden.
    explicit BFilePanel(file_panel_mode mode = B_OPEN_PANEL, BMessenger* target = nullptr,
        const entry_ref* directory = nullptr, uint32 nodeFlavors = 0, bool allowMultipleSelection = true,
        BMessage* message = nullptr, BRefFilter* filter = nullptr, bool modal = false, bool hideWhenDone = true);
    virtual ~BFilePanel();
    BFilePanel(const BFilePanel&) = delete;
    BFilePanel& operator=(const BFilePanel&) = delete;

    // Shows the panel with its folder read afresh, or brings it to the front.
    void Show();
    void Hide();
    bool IsShowing() const;
    BWindow* Window() const;
    file_panel_mode PanelMode() const { return mode; }

    BMessenger Messenger() const;
    void SetTarget(BMessenger target);
    // Copies the message; null goes back to the mode's own code.
    void SetMessage(BMessage* message);
    // A folder that cannot be read leaves the panel where it was: B_BAD_VALUE, or the
    // folder's error.
    status_t SetPanelDirectory(const entry_ref* directory);
    status_t SetPanelDirectory(const char* path);
    void GetPanelDirectory(entry_ref* directory) const;
    // The name a save panel suggests.
    void SetSaveText(const char* text);

private:
    file_panel_mode mode;
    FilePanelWindow* window;
    // Reaches the window only while it lives: the application may quit it first.
    BMessenger windowMessenger;
};
