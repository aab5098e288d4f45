/*
 * Runs the file panel's window: its views post the codes of FilePanelCodes.h, and MessageReceived
 * turns them into moves between folders, saving, confirming or closing. ClosePanel hides the
 * window and keeps it, so it can be shown again with its folder and settings. While a replace
 * question is open, alert points to it and pendingName holds the name it asks about; the two are
 * set back together, by the answer or by CloseQuestion.
 */
#include "platform/interface/filepanel/FilePanelWindow.h"

#include "platform/app/AppDefs.h"
#include "platform/app/Message.h"
#include "platform/columnlist/CLVContainerView.h"
#include "platform/columnlist/ColumnListView.h"
#include "platform/interface/controls/Button.h"
#include "platform/interface/controls/ControlLook.h"
#include "platform/interface/controls/ScrollBar.h"
#include "platform/interface/filepanel/FilePanelCodes.h"
#include "platform/interface/filepanel/ReplaceAlert.h"
#include "platform/interface/menus/MenuField.h"
#include "platform/interface/menus/PopUpMenu.h"
#include "platform/interface/text/TextControl.h"
#include "platform/interface/text/TextView.h"
#include "platform/storage/Path.h"
#include "platform/storage/StorageDefs.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr float MARGIN = 8;
constexpr float SPACING = 8;
constexpr float MIN_BUTTON_WIDTH = 80;

} // namespace

FilePanelWindow::FilePanelWindow(BFilePanel* panel, file_panel_mode mode, BMessenger target, uint32 nodeFlavors,
    bool allowMultipleSelection, const BMessage* message, BRefFilter* filter, bool modal, bool hideWhenDone)
    : BWindow(BRect(100, 100, 579, 419), mode == B_SAVE_PANEL ? "Save" : "Open", B_TITLED_WINDOW_LOOK,
        modal ? B_MODAL_APP_WINDOW_FEEL : B_NORMAL_WINDOW_FEEL, 0)
    , panel(panel)
    , mode(mode)
    , target(target)
    , nodeFlavors(nodeFlavors ? nodeFlavors : (uint32)B_FILE_NODE)
    , filter(filter)
    , hideWhenDone(hideWhenDone)
{
    SetMessage(message);
    // A save panel names one file, so it never gets multiple selection, whatever the caller asked.
    BuildViews(allowMultipleSelection && mode == B_OPEN_PANEL);
    SetSizeLimits(360, 16383, 240, 16383);
    AddShortcut(B_UP_ARROW, 0, new BMessage(FILE_PANEL_PARENT));
}

FilePanelWindow::~FilePanelWindow()
{
    // Closes a question that is still open, so that it does not outlive the panel it would answer
    // to.
    CloseQuestion();
    ClearItems();
}

void FilePanelWindow::CloseQuestion()
{
    // The lock fails when no question is open or it has already gone. Quit ends the locked looper,
    // so there is no Unlock.
    if (alert.LockTarget()) {
        BLooper* looper = nullptr;
        alert.Target(&looper);
        looper->Quit();
    }
    alert = BMessenger();
    // An answer may already be waiting in this window's queue. With the name empty,
    // FILE_PANEL_REPLACE saves nothing when it arrives.
    pendingName.clear();
}

void FilePanelWindow::BuildViews(bool allowMultipleSelection)
{
    BView* root = new BView(Bounds(), "file panel", B_FOLLOW_ALL, B_WILL_DRAW);
    root->SetViewColor(ControlLook::PANEL);
    AddChild(root);
    BRect bounds = Bounds();

    const char* action = mode == B_SAVE_PANEL ? "Save" : "Open";
    defaultButton = new BButton(
        BRect(0, 0, 10, 10), "default", action, new BMessage(FILE_PANEL_CONFIRM), B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM);
    cancelButton = new BButton(
        BRect(0, 0, 10, 10), "cancel", "Cancel", new BMessage(FILE_PANEL_CANCEL), B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM);
    root->AddChild(cancelButton);
    root->AddChild(defaultButton);
    defaultButton->MakeDefault(true);
    float width, height, cancelWidth;
    defaultButton->GetPreferredSize(&width, &height);
    cancelButton->GetPreferredSize(&cancelWidth, nullptr);
    // Both buttons get slots of equal width. The cancel button's margins are added before
    // comparing, because it is made smaller than its slot by them.
    width = std::max({ width, cancelWidth + 2 * BButton::DEFAULT_MARGIN, MIN_BUTTON_WIDTH });
    float buttonTop = bounds.bottom - MARGIN - height + 1;
    // Frames include their last pixel. With bounds ending at 479 and a width of 80, the default
    // button covers 392 to 471 and the cancel slot 304 to 383, which leaves 8 pixels between them
    // and 8 at the edge.
    defaultButton->MoveTo(bounds.right - MARGIN - width + 1, buttonTop);
    defaultButton->ResizeTo(width - 1, height - 1);
    cancelButton->MoveTo(defaultButton->Frame().left - SPACING - width, buttonTop);
    cancelButton->ResizeTo(width - 1 - 2 * BButton::DEFAULT_MARGIN, height - 1 - 2 * BButton::DEFAULT_MARGIN);
    // Shrinking by the margin on all sides and moving in by it centres the cancel button in its
    // slot, in line with the default button's face.
    cancelButton->MoveBy(BButton::DEFAULT_MARGIN, BButton::DEFAULT_MARGIN);

    if (mode == B_SAVE_PANEL) {
        // The field sends no message of its own: leaving it must not save.
        nameField = new BTextControl(BRect(MARGIN, 0, cancelButton->Frame().left - SPACING, 10), "name", "Name:", "",
            nullptr, B_FOLLOW_LEFT_RIGHT | B_FOLLOW_BOTTOM);
        nameField->SetModificationMessage(new BMessage(FILE_PANEL_NAME_CHANGED));
        nameField->SetDivider(nameField->StringWidth("Name:") + SPACING);
        float fieldHeight;
        nameField->GetPreferredSize(nullptr, &fieldHeight);
        nameField->ResizeTo(nameField->Frame().Width(), fieldHeight - 1);
        // Centres the field on the height of the buttons.
        nameField->MoveTo(MARGIN, std::round(buttonTop + (height - fieldHeight) / 2));
        root->AddChild(nameField);
    }

    folderField = new BMenuField(BRect(MARGIN, MARGIN, bounds.right - MARGIN, MARGIN + 10), "folder", "",
        new BPopUpMenu("folders"), B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP);
    float folderHeight;
    folderField->GetPreferredSize(nullptr, &folderHeight);
    folderField->ResizeTo(folderField->Frame().Width(), folderHeight - 1);
    root->AddChild(folderField);

    CLVContainerView* container = nullptr;
    BRect listFrame(MARGIN, folderField->Frame().bottom + 1 + SPACING, bounds.right - MARGIN, buttonTop - SPACING);
    list
        = new ColumnListView(listFrame, &container, "entries", B_FOLLOW_ALL, B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE,
            allowMultipleSelection ? B_MULTIPLE_SELECTION_LIST : B_SINGLE_SELECTION_LIST, false, false, true,
            B_PLAIN_BORDER);
    // The sample texts have the form that TimeText and SizeText produce, so the columns fit the
    // font in use.
    float dateWidth = std::ceil(list->StringWidth("0000-00-00 00:00")) + 12;
    float sizeWidth = std::ceil(list->StringWidth("1023.9 MB")) + 12;
    // The name takes what the border, the scroll bar and the other columns leave.
    float nameWidth = std::max(120.0f, listFrame.Width() + 1 - 4 - B_V_SCROLL_BAR_WIDTH - dateWidth - sizeWidth);
    // The columns must be added in the order of FilePanelItem::NAME, SIZE and MODIFIED, since the
    // items fill them by index.
    list->AddColumn(new CLVColumn("Name", nameWidth, 0, 60));
    list->AddColumn(new CLVColumn("Size", sizeWidth, CLV_RIGHT_JUSTIFIED, 40));
    list->AddColumn(new CLVColumn("Modified", dateWidth, 0, 40));
    list->SetSelectionMessage(new BMessage(FILE_PANEL_SELECTION));
    list->SetInvocationMessage(new BMessage(FILE_PANEL_INVOKED));
    // The container, handed back by the list's constructor, is what goes into the window; the list
    // comes with it.
    root->AddChild(container);
}

void FilePanelWindow::SetMessage(const BMessage* given)
{
    // Keeps a copy, so the caller's message is not held. Its code is also what ClosePanel reports
    // as "old_what".
    message = std::make_unique<BMessage>(
        given ? *given : BMessage(mode == B_SAVE_PANEL ? B_SAVE_REQUESTED : B_REFS_RECEIVED));
}

void FilePanelWindow::SetSaveText(const char* text)
{
    // An open panel has no name field, so the call has no effect there.
    if (nameField == nullptr)
        return;
    nameField->SetText(text);
    UpdateButtons();
}

void FilePanelWindow::ShowPanel()
{
    // A panel that is already visible only comes to the front; its folder is not read again and
    // the focus stays.
    if (!IsHidden()) {
        Activate();
        return;
    }
    // Reading before Show means the panel does not appear with an outdated list.
    ReadDirectory();
    Show();
    if (nameField) {
        nameField->MakeFocus(true);
        // With the suggested name selected, typing replaces it.
        nameField->TextView()->SelectAll();
    } else {
        list->MakeFocus(true);
    }
}

void FilePanelWindow::ClosePanel()
{
    // A second close, such as Escape right after Cancel, stops here, so the target gets one
    // B_CANCEL for each time the panel was shown.
    if (IsHidden())
        return;
    CloseQuestion();
    Hide();
    BMessage cancel(B_CANCEL);
    cancel.AddInt32("old_what", (int32)message->what);
    cancel.AddPointer("source", panel);
    target.SendMessage(&cancel);
}

// The parameter hides the member of the same name, which holds the message for the target.
void FilePanelWindow::DispatchMessage(BMessage* message, BHandler* handler)
{
    // Tested before the message reaches a view, so Escape closes the panel even while the name
    // field has the focus. A quit request does not get to BWindow either: the window is hidden and
    // not destroyed.
    if (is_close_request(message)) {
        ClosePanel();
        return;
    }
    BWindow::DispatchMessage(message, handler);
}

void FilePanelWindow::MessageReceived(BMessage* received)
{
    switch (received->what) {
    case FILE_PANEL_CONFIRM:
        Confirm();
        break;
    case FILE_PANEL_CANCEL:
        ClosePanel();
        break;
    case FILE_PANEL_INVOKED:
        Invoked();
        break;
    case FILE_PANEL_SELECTION: {
        std::vector<FilePanelItem*> chosen = SelectedItems();
        // Picking a file in a save panel offers its name for replacing. A folder, or an empty
        // selection, leaves the typed name alone.
        if (nameField && chosen.size() == 1 && !chosen[0]->IsFolder())
            nameField->SetText(chosen[0]->Ref().name.c_str());
        UpdateButtons();
        break;
    }
    case FILE_PANEL_NAME_CHANGED:
        UpdateButtons();
        break;
    case FILE_PANEL_FOLDER: {
        const char* path = nullptr;
        if (received->FindString("path", &path) == B_OK)
            SetDirectory(path);
        break;
    }
    case FILE_PANEL_PARENT: {
        BPath parent;
        // The root has no parent, so GetParent fails there and the panel stays where it is.
        if (BPath(directory.c_str()).GetParent(&parent) == B_OK)
            SetDirectory(parent.Path());
        break;
    }
    case FILE_PANEL_REPLACE: {
        // Stays false when the answer lacks the field, which counts as a no.
        bool replace = false;
        received->FindBool("replace", &replace);
        // Takes the name and clears it in one step, so one answer can save at most once.
        std::string name = std::exchange(pendingName, {});
        alert = BMessenger();
        if (replace && !name.empty())
            Save(name, true);
        UpdateButtons();
        break;
    }
    default:
        BWindow::MessageReceived(received);
        break;
    }
}
