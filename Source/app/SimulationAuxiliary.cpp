// The simulation's auxiliary windows: animation, trail and disc, and the epoch list. They
// live as long as the simulation, hidden when closed, and are shown from its menus.

#include "app/Simulation.h"

#include "Interface Widgets/AnimationWindow.h"
#include "Interface Widgets/EpochListItem.h"
#include "Interface Widgets/EpochWindow.h"
#include "Interface Widgets/TrailDiscWindow.h"
#include "app/SimApp.h"
#include "commands/EditFactories.h"
#include "model/EpochPortal.h"
#include "platform/interface/Screen.h"

void Simulation::MakeTrailDiscWindow()
{
    trailDiscWindow = new TrailDiscWindow(portal.get(), MakeTrailColorFactory(portal.get()),
        MakeTrailOnFactory(portal.get()), MakeDiscColorFactory(portal.get()), MakeDiscOnFactory(portal.get()), this);
    PlaceAuxiliary(trailDiscWindow, 0.9f, 50);
}

void Simulation::MakeAnimationAndEpochWindows()
{
    animationWindow
        = new AnimationWindow(MakeSegmentLengthFactory(portal.get()), MakeUpdatesPerSecondFactory(portal.get()), this);
    PlaceAuxiliary(animationWindow, 0.9f, 300);
    auto* app = dynamic_cast<SimApp*>(be_app);
    // The window is given a pointer, so the empty table used when be_app is no SimApp must outlive
    // this call.
    static const UnitTables noUnits;
    epochWindow = new EpochWindow(this, portal.get(), app ? &app->Units() : &noUnits);
    PlaceAuxiliary(epochWindow, 0.6f, 500);
}

void Simulation::PlaceAuxiliary(BWindow* window, float share, float top)
{
    BRect screen = BScreen(this).Frame();
    // A share of 0 puts the window at the left and 1 flush right. With a screen width of 1023, a
    // window 223 wide and a share of 0.9, the left edge is 0.9 * 800 = 720.
    window->MoveTo(share * (screen.Width() - window->Frame().Width()), top);
    // Its thread runs from now on, the window hidden until it is asked for.
    window->Run();
}

void Simulation::ShowAuxiliary(BWindow* window)
{
    if (window == nullptr || !window->Lock())
        return;
    // BWindow counts Show against Hide, so a window already visible is brought forward instead of
    // shown again.
    if (window->IsHidden())
        window->Show();
    else
        window->Activate(true);
    window->Unlock();
}

void Simulation::EditEpochAt(BMessage* message)
{
    int32 index = 0;
    if (epochWindow == nullptr || message->FindInt32("index", &index) != B_OK)
        return;
    // The list belongs to a window with its own thread, so the item is read under that window's
    // lock. The lock is released before EditEpoch, so that this thread does not hold it while the
    // edit runs. An index without an item leaves the pointer null and nothing happens.
    AbEpoch* epoch = nullptr;
    if (epochWindow->Lock()) {
        if (EpochListItem* item = epochWindow->ItemAt(index))
            epoch = item->GetEpoch();
        epochWindow->Unlock();
    }
    if (epoch)
        EditEpoch(epoch);
}

void Simulation::QuitAuxiliaries()
{
    for (BWindow* window : std::initializer_list<BWindow*> { trailDiscWindow, animationWindow, epochWindow }) {
        if (window) {
            window->Lock();
            window->Quit();
        }
    }
    // Quit has deleted the windows; null makes ShowAuxiliary and EditEpochAt ignore later
    // requests.
    trailDiscWindow = nullptr;
    animationWindow = nullptr;
    epochWindow = nullptr;
}

BWindow* Simulation::AnimationAuxiliary() const
{
    return animationWindow;
}

BWindow* Simulation::TrailDiscAuxiliary() const
{
    return trailDiscWindow;
}

BWindow* Simulation::EpochAuxiliary() const
{
    return epochWindow;
}
