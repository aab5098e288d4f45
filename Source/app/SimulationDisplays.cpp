// The simulation's display windows: made on request or when the window is first shown,
// named after the simulation, and closed when they ask or when the window goes.

#include "app/Simulation.h"

#include "display/Display.h"
#include "display/DisplayFactory.h"
#include "display/ProjectionDisplay.h"

#include <algorithm>

void Simulation::CreateDisplay(long type, BMessage* archive)
{
    Display* display = make_display(type, archive, portal.get(), calculator.get(), BMessenger(this));
    if (display == nullptr || display->Open(simName) != B_OK)
        return;
    displays.push_back(display);
    // Its Simulation menu offers Go until it hears otherwise.
    if (IsRunning())
        display->PostMessage(SIMULATION_GOING);
}

void Simulation::DeleteDisplay(BMessage* message)
{
    void* doomed = nullptr;
    if (message->FindPointer(DOOMED_DISPLAY, &doomed) != B_OK)
        return;
    auto found = std::find(displays.begin(), displays.end(), doomed);
    if (found == displays.end())
        return;
    Display* display = *found;
    displays.erase(found);
    display->Close();
}

void Simulation::CloseDisplays()
{
    for (Display* display : displays)
        display->Close();
    displays.clear();
}

void Simulation::SetDisplayNames(const char* name)
{
    for (Display* display : displays) {
        if (display->Lock()) {
            display->SetTitle(name);
            display->Unlock();
        }
    }
}
