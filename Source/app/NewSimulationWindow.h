#pragma once

// The window the application opens when no document was given, until a simulation window
// takes its place: titled "New Simulation", with the application's menus. Closing it quits
// the application.

#include "platform/interface/Window.h"

class NewSimulationWindow : public BWindow {
public:
    explicit NewSimulationWindow(const char* title);

    bool QuitRequested() override;
};
