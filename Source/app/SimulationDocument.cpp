// What a document holds of the simulation window beyond its epochs and pacing: where the
// window stands; and reading another document into a window that is already built.

#include "app/Simulation.h"

#include "model/ChangeFlags.h"
#include "model/EpochPortal.h"
#include "model/FramePlacement.h"
#include "platform/interface/Screen.h"

namespace {

constexpr const char* EDIT_AT_NAME = "Edit at";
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
    savedCommandCount = undoChain.ExecutedCount();
    portal->Broadcast(true);
    portal->TellObservers(ALL_CHANGED);
    UnPause();
    Unlock();
}
