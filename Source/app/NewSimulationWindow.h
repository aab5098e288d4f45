#pragma once

// The window the application opens when no document was given, until a simulation window
// takes its place: titled "New Simulation", with the menu bar built from the application's
// two menu archives. Closing it quits the application.

#include "platform/interface/Window.h"

class BMenuBar;

class NewSimulationWindow : public BWindow {
public:
    NewSimulationWindow(const char* title, const BMessage* appMenuArchive, const BMessage* simMenuArchive);

    bool QuitRequested() override;

    BMenuBar* MenuBar() const { return menuBar; }

private:
    BMenuBar* menuBar;
};
