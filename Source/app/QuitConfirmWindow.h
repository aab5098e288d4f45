#pragma once

// The question a simulation asks before it closes with unsaved changes: "Don't Save"
// sends 'rlyq' to the simulation with the state of the "Never ask me again" box, "Cancel"
// sends nothing. Whichever is pressed, the window then asks its owner to delete it.

#include "platform/interface/Window.h"

class BCheckBox;

inline constexpr uint32 DELETE_MESSAGE_WINDOW = 'klms';
inline constexpr const char* DOOMED_MESSAGE_WINDOW = "Doomed Msg Window";

class QuitConfirmWindow : public BWindow {
public:
    QuitConfirmWindow(BLooper* owner, const char* simName);

    void MessageReceived(BMessage* message) override;
    // Asks the owner to delete the window instead of closing by itself.
    bool QuitRequested() override;

private:
    BLooper* owner;
    BCheckBox* neverAsk;
};
