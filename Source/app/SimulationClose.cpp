// The close protocol: commit what is typed, ask about unsaved changes, then hide, pause
// for good and ask the application to delete the window.

#include "app/Simulation.h"

#include "app/QuitConfirmWindow.h"
#include "app/SimApp.h"
#include "platform/app/AppDefs.h"

bool Simulation::QuitRequested()
{
    // A window already on its way out is not asked again (the application's quit asks
    // every window).
    if (quitting)
        return false;
    CommitChanges();
    auto* app = dynamic_cast<SimApp*>(be_app);
    if (IsSaved())
        SendQuitRequest();
    else if (uint32 answer = app ? app->DefaultResponse(1) : 0)
        PostMessage(answer);
    else
        MakeQuitConfirm();
    // Only the application closes a simulation window, once it has asked to be deleted.
    return false;
}

void Simulation::MakeQuitConfirm()
{
    if (quitConfirm) {
        quitConfirm->Activate(true);
        return;
    }
    quitConfirm = new QuitConfirmWindow(this, simName);
    quitConfirm->Show();
}

void Simulation::HandleCloseMessage(BMessage* message)
{
    if (message->what == 'rlyq') {
        HandleDefaultResponse(message, 1, 'rlyq');
        SendQuitRequest();
        return;
    }
    void* doomed = nullptr;
    if (message->FindPointer(DOOMED_MESSAGE_WINDOW, &doomed) == B_OK && doomed == quitConfirm) {
        quitConfirm->Lock();
        quitConfirm->Quit();
        quitConfirm = nullptr;
    }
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
