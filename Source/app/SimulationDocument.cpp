// What a document holds of the simulation window beyond its epochs and pacing: where the
// window stands; and reading another document into a window that is already built.

#include "app/Simulation.h"

#include "display/Display.h"
#include "display/DisplayFactory.h"
#include "model/ChangeFlags.h"
#include "model/EpochPortal.h"
#include "model/FramePlacement.h"
#include "platform/interface/Screen.h"

namespace {

constexpr const char* EDIT_AT_NAME = "Edit at";
constexpr const char* DISPLAYS_NAME = "Displays";
constexpr const char* DISP_TYPE_NAME = "Disp type";
// A stored place is pulled into this share of the screen, from its left-top corner.
constexpr float ON_SCREEN_SHARE = 0.9f;

} // namespace

void Simulation::FindSimWindowInfo()
{
    BPoint at;
    if (document->FindPoint(EDIT_AT_NAME, &at) != B_OK || !Lock())
        return;
    confine_point_to_frame(at, BScreen(this).Frame(), ON_SCREEN_SHARE);
    MoveTo(at);
    Unlock();
}

void Simulation::FindDisplays()
{
    CloseDisplays();
    BMessage archive;
    int32 type = 0;
    // An archive without its kind is passed over.
    for (int32 i = 0; document->FindMessage(DISPLAYS_NAME, i, &archive) == B_OK; i++) {
        if (document->FindInt32(DISP_TYPE_NAME, i, &type) == B_OK)
            CreateDisplay(type, &archive);
    }
}

void Simulation::SetDisplays(BMessage* saved)
{
    saved->RemoveName(DISPLAYS_NAME);
    saved->RemoveName(DISP_TYPE_NAME);
    for (Display* display : displays) {
        BMessage archive;
        if (!display->Lock())
            continue;
        status_t status = display->MiniArchive(&archive);
        int32 type = display->Type();
        display->Unlock();
        if (status == B_OK) {
            saved->AddMessage(DISPLAYS_NAME, &archive);
            saved->AddInt32(DISP_TYPE_NAME, type);
        }
    }
}

void Simulation::ReLoad(BMessage* newDocument, const entry_ref& folder, const char* name)
{
    if (!Lock()) {
        delete newDocument;
        return;
    }
    Pause();
    document.reset(newDocument);
    directory = folder;
    SetNewlyCreated(false);
    SetName(name);
    hasFileName = true;
    portal->Broadcast(false);
    ReadDocument();
    if (displays.empty())
        CreateDisplay(PROJECTION_DISPLAY_TYPE, nullptr);
    savedCommandCount = undoChain.ExecutedCount();
    portal->Broadcast(true);
    portal->TellObservers(ALL_CHANGED);
    UnPause();
    Unlock();
}
