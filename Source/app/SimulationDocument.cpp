// What a document holds of the simulation window beyond its epochs and pacing: where it and
// its auxiliary windows stand, and which of those are shown; and reading another document
// into a window that is already built.

#include "app/Simulation.h"

#include "Interface Widgets/AnimationWindow.h"
#include "Interface Widgets/EpochWindow.h"
#include "Interface Widgets/TrailDiscWindow.h"
#include "display/Display.h"
#include "display/DisplayFactory.h"
#include "model/ChangeFlags.h"
#include "model/EpochPortal.h"
#include "model/FramePlacement.h"
#include "platform/interface/Font.h"
#include "platform/interface/Screen.h"
#include "platform/interface/WindowPlacement.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* EDIT_AT_NAME = "Edit at";
constexpr const char* DISPLAYS_NAME = "Displays";
constexpr const char* DISP_TYPE_NAME = "Disp type";
constexpr const char* ANIM_AT_NAME = "Anim at";
constexpr const char* ANIM_SHOW_NAME = "Anim Show";
constexpr const char* COLORS_AT_NAME = "Colors at";
constexpr const char* COLORS_SHOW_NAME = "Colors Show";
constexpr const char* EPOCH_AT_NAME = "Epoch at";
constexpr const char* EPOCH_SHOW_NAME = "Epoch Show";
// The epoch list's size, in lines of the plain font, so that it fits another font as well.
constexpr const char* EPOCH_WIDTH_NAME = "Epoch W";
constexpr const char* EPOCH_HEIGHT_NAME = "Epoch H";
// A stored place is pulled into this share of the screen, from its left-top corner.
constexpr float ON_SCREEN_SHARE = 0.9f;

// The stored place, pulled onto the window's screen. A damaged one is no place: the window
// stays where it stands, which for a new window is where a new one is put.
bool FindPlace(const BMessage& document, const char* name, BWindow* window, BPoint* at)
{
    if (document.FindPoint(name, at) != B_OK || !std::isfinite(at->x) || !std::isfinite(at->y))
        return false;
    confine_point_to_frame(*at, BScreen(window).Frame(), ON_SCREEN_SHARE);
    return true;
}

// Gives the window the frame, moved so that all of it stands on the window's screen below
// its title tab, and cut only where it is larger than the screen; the caller has it locked.
void KeepOnScreen(BWindow* window, BRect frame)
{
    // The margins the screen keeps clear of a confined window.
    constexpr float SIDE_MARGIN = 5, TAB_MARGIN = 24;
    BRect screen = BScreen(window).Frame();
    frame.right = std::min(frame.right, frame.left + screen.Width() - 2 * SIDE_MARGIN);
    frame.bottom = std::min(frame.bottom, frame.top + screen.Height() - SIDE_MARGIN - TAB_MARGIN);
    confine_to_frame_and_screen(window, frame, frame.Width(), frame.Height());
}

// A stored size in lines of the plain font, in pixels; false for one of no size or damaged.
bool FindLines(const BMessage& document, const char* name, float* pixels)
{
    float lines = 0;
    if (document.FindFloat(name, &lines) != B_OK)
        return false;
    *pixels = lines * be_plain_font->Size();
    return std::isfinite(*pixels) && *pixels > 0;
}

} // namespace

void Simulation::FindSimWindowInfo()
{
    BPoint at;
    if (FindPlace(*document, EDIT_AT_NAME, this, &at) && Lock()) {
        MoveTo(at);
        Unlock();
    }
    FindWindowInfo(epochWindow, EPOCH_AT_NAME, EPOCH_SHOW_NAME);
    float width = 0, height = 0;
    if (epochWindow && FindLines(*document, EPOCH_WIDTH_NAME, &width)
        && FindLines(*document, EPOCH_HEIGHT_NAME, &height) && epochWindow->Lock()) {
        BPoint corner = epochWindow->Frame().LeftTop();
        KeepOnScreen(epochWindow, BRect(corner.x, corner.y, corner.x + width, corner.y + height));
        epochWindow->Unlock();
    }
    FindWindowInfo(animationWindow, ANIM_AT_NAME, ANIM_SHOW_NAME);
    FindWindowInfo(trailDiscWindow, COLORS_AT_NAME, COLORS_SHOW_NAME);
}

void Simulation::FindWindowInfo(BWindow* window, const char* atName, const char* showName)
{
    if (window == nullptr || !window->Lock())
        return;
    BPoint at;
    if (FindPlace(*document, atName, window, &at)) {
        BRect frame = window->Frame();
        KeepOnScreen(window, frame.OffsetToCopy(at.x, at.y));
    }
    bool show = false;
    if (document->FindBool(showName, &show) == B_OK) {
        if (show && window->IsHidden())
            window->Show();
        else if (!show && !window->IsHidden())
            window->Hide();
    }
    window->Unlock();
}

void Simulation::SetAuxiliaryWindowInfo(BMessage* saved)
{
    for (const char* name : { ANIM_AT_NAME, ANIM_SHOW_NAME, COLORS_AT_NAME, COLORS_SHOW_NAME, EPOCH_AT_NAME,
             EPOCH_SHOW_NAME, EPOCH_WIDTH_NAME, EPOCH_HEIGHT_NAME })
        saved->RemoveName(name);
    SetWindowInfo(saved, animationWindow, ANIM_AT_NAME, ANIM_SHOW_NAME);
    SetWindowInfo(saved, trailDiscWindow, COLORS_AT_NAME, COLORS_SHOW_NAME);
    SetWindowInfo(saved, epochWindow, EPOCH_AT_NAME, EPOCH_SHOW_NAME);
    if (epochWindow && epochWindow->Lock()) {
        BRect frame = epochWindow->Frame();
        epochWindow->Unlock();
        saved->AddFloat(EPOCH_WIDTH_NAME, frame.Width() / be_plain_font->Size());
        saved->AddFloat(EPOCH_HEIGHT_NAME, frame.Height() / be_plain_font->Size());
    }
}

void Simulation::SetWindowInfo(BMessage* saved, BWindow* window, const char* atName, const char* showName)
{
    if (window == nullptr || !window->Lock())
        return;
    saved->AddPoint(atName, window->Frame().LeftTop());
    saved->AddBool(showName, !window->IsHidden());
    window->Unlock();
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
