/*
 * Matches pointers carried in messages against the application's list of open windows, then posts
 * a build step back to the window found or quits it. Messages of other kinds are left to the
 * caller, told by a false result.
 */
#include "app/SimulationRelay.h"

#include "app/Simulation.h"
#include "platform/app/Application.h"

Simulation* live_simulation(const BMessage* message, const char* field)
{
    void* pointer = nullptr;
    if (message->FindPointer(field, &pointer) != B_OK || be_app == nullptr)
        return nullptr;
    // The pointer is only compared, not followed, so one to a deleted window simply matches
    // nothing.
    for (int32 i = 0; BWindow* window = be_app->WindowAt(i); i++)
        if (window == pointer)
            return dynamic_cast<Simulation*>(window);
    return nullptr;
}

bool relay_simulation_message(BMessage* message)
{
    switch (message->what) {
    case BUILD_MENU_BAR:
    case BUILD_ROOT_VIEW:
    case BUILD_BODY_SETTINGS:
    case BUILD_GLOBAL_CONTROLS:
    case ARRANGE_WINDOW:
    case BUILD_DONE:
        if (Simulation* simulation = live_simulation(message, SIMULATION_NAME))
            Simulation::PostWithRetry(message, simulation);
        return true;
    case KILL_ME:
        if (Simulation* simulation = live_simulation(message, DOOMED_SIMULATION)) {
            // Quit must be called with the window locked, and it destroys the window, so no Unlock
            // follows.
            simulation->Lock();
            simulation->Quit();
        }
        return true;
    default:
        return false;
    }
}

bool any_simulation_open()
{
    if (be_app == nullptr)
        return false;
    for (int32 i = 0; BWindow* window = be_app->WindowAt(i); i++)
        if (dynamic_cast<Simulation*>(window))
            return true;
    return false;
}
