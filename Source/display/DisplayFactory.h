#pragma once

// Making a display window for the simulation window: a new one, placed on the main
// screen, or one from its archive in a document.

#include "platform/app/Messenger.h"

class BMessage;
class Calculator;
class Display;
class EpochPortal;

// Null for a type that is not a display's. archive may be null. The display is not yet
// open (see Display.h).
Display* make_display(long type, BMessage* archive, EpochPortal* portal, Calculator* calculator, BMessenger owner);
