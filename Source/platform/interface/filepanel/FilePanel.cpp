/*
 * Puts a thread-safe front on a FilePanelWindow. The constructor creates the window, finds it a
 * folder and starts it; after that the calls go through windowMessenger, which locks the window
 * for the time of the call. Once the window is gone the lock fails, and the call does nothing or
 * returns an error or an empty result.
 */
#include "platform/interface/filepanel/FilePanel.h"

#include "platform/app/Application.h"
#include "platform/interface/filepanel/FilePanelWindow.h"
#include "platform/storage/FindDirectory.h"
#include "platform/storage/Path.h"

#include <unistd.h>

#include <climits>

namespace {

// Where a panel starts without a folder of its own: the current folder, else the home
// folder, else the root.
std::string StartFolder()
{
    char buffer[PATH_MAX];
    if (getcwd(buffer, sizeof buffer))
        return buffer;
    BPath home;
    if (find_directory(B_USER_DIRECTORY, &home) == B_OK)
        return home.Path();
    return "/";
}

} // namespace

BFilePanel::BFilePanel(file_panel_mode mode, BMessenger* target, const entry_ref* directory, uint32 nodeFlavors,
    bool allowMultipleSelection, BMessage* message, BRefFilter* filter, bool modal, bool hideWhenDone)
    : mode(mode)
{
    BMessenger replies = target ? *target : BMessenger(be_app);
    window = new FilePanelWindow(
        this, mode, replies, nodeFlavors, allowMultipleSelection, message, filter, modal, hideWhenDone);
    windowMessenger = BMessenger(window);
    BPath start;
    if (directory)
        start.SetTo(directory);
    // With no directory given, start is not initialised, so the first test already leads to the
    // fallback and its path is not used. A given folder that cannot be read ends there too, and
    // the root is the last resort.
    if (start.InitCheck() != B_OK || window->SetDirectory(start.Path()) != B_OK)
        if (window->SetDirectory(StartFolder()) != B_OK)
            window->SetDirectory("/");
    // The window runs from now on, hidden, so that any thread can lock it.
    window->Run();
}

BFilePanel::~BFilePanel()
{
    // Quit is called with the lock held and ends the window, so no Unlock may follow.
    if (windowMessenger.LockTarget())
        window->Quit();
}

void BFilePanel::Show()
{
    if (windowMessenger.LockTarget()) {
        window->ShowPanel();
        window->Unlock();
    }
}

void BFilePanel::Hide()
{
    if (windowMessenger.LockTarget()) {
        window->ClosePanel();
        window->Unlock();
    }
}

bool BFilePanel::IsShowing() const
{
    // A window that is gone counts as not showing.
    if (!windowMessenger.LockTarget())
        return false;
    bool showing = !window->IsHidden();
    window->Unlock();
    return showing;
}

BWindow* BFilePanel::Window() const
{
    return window;
}

BMessenger BFilePanel::Messenger() const
{
    // Stays without a target when the window is gone.
    BMessenger target;
    if (windowMessenger.LockTarget()) {
        target = window->Target();
        window->Unlock();
    }
    return target;
}

void BFilePanel::SetTarget(BMessenger target)
{
    if (windowMessenger.LockTarget()) {
        window->SetTarget(target);
        window->Unlock();
    }
}

void BFilePanel::SetMessage(BMessage* message)
{
    if (windowMessenger.LockTarget()) {
        window->SetMessage(message);
        window->Unlock();
    }
}

status_t BFilePanel::SetPanelDirectory(const entry_ref* directory)
{
    if (directory == nullptr)
        return B_BAD_VALUE;
    BPath path(directory);
    // Passes on the path's own error when the ref does not give a usable path.
    return path.InitCheck() == B_OK ? SetPanelDirectory(path.Path()) : path.InitCheck();
}

status_t BFilePanel::SetPanelDirectory(const char* path)
{
    if (path == nullptr)
        return B_BAD_VALUE;
    if (!windowMessenger.LockTarget())
        return B_BAD_PORT_ID;
    // The result is kept so that the lock can be released before returning.
    status_t result = window->SetDirectory(path);
    window->Unlock();
    return result;
}

void BFilePanel::GetPanelDirectory(entry_ref* directory) const
{
    // In both cases the caller's ref is left untouched, so it should hold a sensible value
    // beforehand. The null test comes first, so that path returns with no lock taken.
    if (directory == nullptr || !windowMessenger.LockTarget())
        return;
    BPath(window->Directory().c_str()).GetRef(directory);
    window->Unlock();
}

void BFilePanel::SetSaveText(const char* text)
{
    if (windowMessenger.LockTarget()) {
        window->SetSaveText(text);
        window->Unlock();
    }
}
