#pragma once

// The application's side of a simulation window's messages: the steps of its build chain
// pass through the application and back, and a window that is done asks to be deleted.
// Each message names its window by pointer; a pointer that is no live window of the
// application is ignored.

#include "platform/app/Message.h"

// Answers whether the message was a simulation window's.
bool relay_simulation_message(BMessage* message);

class Simulation;

// The live simulation window the message's pointer field names, or null.
Simulation* live_simulation(const BMessage* message, const char* field);

// Whether a simulation window is still open.
bool any_simulation_open();
