#pragma once

// The window of a file panel (see FilePanel.h): the folder with its parents in a menu, the
// folder's entries with name, size and date, in a save panel the name field, and the
// Cancel and Open or Save buttons. It holds the panel's state; BFilePanel reaches it under
// the window's lock.

#include "platform/app/Messenger.h"
#include "platform/interface/Window.h"
#include "platform/interface/filepanel/FilePanel.h"
#include "platform/interface/filepanel/FilePanelItem.h"

#include <memory>
#include <string>
#include <vector>

class BButton;
class BFilePanel;
class BMenuField;
class BRefFilter;
class BTextControl;
class ColumnListView;

class FilePanelWindow : public BWindow {
public:
    FilePanelWindow(BFilePanel* panel, file_panel_mode mode, BMessenger target, uint32 nodeFlavors,
        bool allowMultipleSelection, const BMessage* message, BRefFilter* filter, bool modal, bool hideWhenDone);
    ~FilePanelWindow() override;

    void MessageReceived(BMessage* message) override;
    // The close box and Escape close the panel as Cancel does; the window itself lives as
    // long as the panel (or the application).
    void DispatchMessage(BMessage* message, BHandler* handler) override;

    // The calls of BFilePanel, made with the window locked.
    void ShowPanel();
    // Hides the panel and sends B_CANCEL; nothing when it is hidden already.
    void ClosePanel();
    BMessenger Target() const { return target; }
    void SetTarget(BMessenger newTarget) { target = newTarget; }
    void SetMessage(const BMessage* message);
    status_t SetDirectory(const std::string& path);
    const std::string& Directory() const { return directory; }
    void SetSaveText(const char* text);

private:
    void BuildViews(bool allowMultipleSelection);
    // Reads the folder into the list.
    void ReadDirectory();
    void ClearItems();
    // The folder, marked, and its parents up to the root, each an item that goes there.
    void BuildFolderMenu();
    void UpdateButtons();
    std::vector<FilePanelItem*> SelectedItems() const;
    bool Accepts(const FilePanelItem* item) const;
    // The default button, or Enter: opens the chosen entries, moves into a chosen folder,
    // or saves under the typed name.
    void Confirm();
    void Open(const std::vector<FilePanelItem*>& chosen);
    void Save(const std::string& name, bool replacing);
    void Invoked();
    void Finished();
    // Closes the replace question, if one is open, leaving its name unsaved.
    void CloseQuestion();
    // The name that the save panel's field holds, when a file may have it.
    std::string TypedName() const;

    BFilePanel* panel;
    file_panel_mode mode;
    BMessenger target;
    uint32 nodeFlavors;
    std::unique_ptr<BMessage> message;
    BRefFilter* filter;
    bool hideWhenDone;
    std::string directory;

    BMenuField* folderField = nullptr;
    ColumnListView* list = nullptr;
    BButton* cancelButton = nullptr;
    BButton* defaultButton = nullptr;
    BTextControl* nameField = nullptr;
    std::vector<std::unique_ptr<FilePanelItem>> items;

    // A replace question is open: its window, and the name it asks about.
    BMessenger alert;
    std::string pendingName;
};
