// The close protocol: commit what is typed, ask about unsaved changes (or take the stored
// answer), then hide, pause for good and ask the application to delete the window.

#include "app/Simulation.h"

#include "app/MessageWindow.h"
#include "app/SimApp.h"
#include "platform/app/AppDefs.h"

#include <algorithm>
#include <string>

namespace {

// One ID serves three lookups: finding a question that is already open, reading the stored answer,
// and storing a new one.
constexpr long QUIT_CONFIRM_ID = 1;
constexpr BPoint QUIT_CONFIRM_AT(50, 50);
constexpr long QUESTION_START_LABEL = 3100, QUESTION_END_LABEL = 3101, DONT_SAVE_LABEL = 3102;
constexpr long NEVER_ASK_LABEL = 3103, CANCEL_LABEL = 1508, SAVE_LABEL = 1601;

} // namespace

bool Simulation::QuitRequested()
{
    // A window already on its way out is not asked again (the application's quit asks
    // every window).
    if (quitting)
        return false;
    // Must come before IsSaved: an edit still in a box becomes a command here, and the test below
    // then counts it.
    CommitChanges();
    auto* app = dynamic_cast<SimApp*>(be_app);
    if (IsSaved())
        SendQuitRequest();
    else if (uint32 answer = app ? app->DefaultResponse(QUIT_CONFIRM_ID) : 0)
        PostMessage(answer);
    else
        MakeQuitConfirm();
    // Only the application closes a simulation window, once it has asked to be deleted.
    return false;
}

void Simulation::MakeQuitConfirm()
{
    if (MessageWindow* open = MessageWindowFromID(QUIT_CONFIRM_ID)) {
        open->Activate(true);
        return;
    }
    std::string text
        = std::string(interface_label_or(QUESTION_START_LABEL)) + simName + interface_label_or(QUESTION_END_LABEL);
    BMessage drop('rlyq'), keep('svtq');
    error_option left { &drop, this, interface_label_or(DONT_SAVE_LABEL) };
    error_option middle { nullptr, nullptr, interface_label_or(CANCEL_LABEL) };
    error_option right { &keep, this, interface_label_or(SAVE_LABEL) };
    auto* confirm = new MessageWindow(QUIT_CONFIRM_ID, this, QUIT_CONFIRM_AT, simName, false, text.c_str(), &left,
        &middle, &right, interface_label_or(NEVER_ASK_LABEL));
    messageWindows.push_back(confirm);
    // It lies over this window, which still has the focus: brought forward, it is seen.
    if (confirm->Lock()) {
        confirm->Activate(true);
        confirm->Unlock();
    }
}

MessageWindow* Simulation::MessageWindowFromID(long id) const
{
    for (MessageWindow* window : messageWindows)
        if (window->ID() == id)
            return window;
    return nullptr;
}

// The pointer from the message is only compared with the list, never followed, so a repeated
// request for a window already removed does nothing.
void Simulation::DeleteMessageWindow(BMessage* message)
{
    void* doomed = nullptr;
    if (message->FindPointer(MessageWindow::DOOMED_FIELD, &doomed) != B_OK)
        return;
    auto found = std::find(messageWindows.begin(), messageWindows.end(), doomed);
    if (found == messageWindows.end())
        return;
    MessageWindow* window = *found;
    messageWindows.erase(found);
    // BWindow::Quit needs the window locked, and deletes it, so the list entry goes first.
    window->Lock();
    window->Quit();
}

void Simulation::HandleCloseMessage(BMessage* message)
{
    if (message->what == MessageWindow::DELETE_ME) {
        DeleteMessageWindow(message);
        return;
    }
    // Whatever is not DELETE_ME ends in a quit request; the answer is stored first if the box was
    // ticked.
    HandleDefaultResponse(message, QUIT_CONFIRM_ID, 'rlyq');
    SendQuitRequest();
}

void Simulation::HandleDefaultResponse(const BMessage* message, int32 windowID, uint32 code)
{
    bool remember = false;
    if (message->FindBool(CHECK_BOX_STATE, &remember) != B_OK || !remember)
        return;
    BMessage store('sdmr');
    store.AddInt32(WINDOW_ID_TAG, windowID);
    store.AddInt32(DEFAULT_COMMAND, int32(code));
    relay->PostMessage(&store);
}

// Runs once: the flag also makes QuitRequested turn down later requests. The Pause has no matching
// UnPause here.
void Simulation::SendQuitRequest()
{
    if (quitting)
        return;
    Hide();
    Pause();
    quitting = true;
    BMessage doomed(KILL_ME);
    doomed.AddPointer(DOOMED_SIMULATION, this);
    PostWithRetry(&doomed, relay);
}
