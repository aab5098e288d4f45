#pragma once

// A window that belongs to a simulation window: it keeps the simulation's main keyboard
// commands and passes them on to it.

#include "platform/app/Messenger.h"
#include "platform/interface/Window.h"

class SubWindow : public BWindow {
public:
    SubWindow(BRect frame, const char* title, window_type type, uint32 flags, BMessenger owner);

    // 'nwsm' goes to the application; 'open', 'save', 'undo', 'redo' and 'tgps' to the owner.
    void MessageReceived(BMessage* message) override;

    const BMessenger& Owner() const { return owner; }

    // An interface label's text; empty when the application has none.
    static const char* Label(long id);

protected:
    // The key of a shortcut: the first letter of a label, in lower case.
    static uint32 ShortcutKey(long label);

private:
    BMessenger owner;
};
