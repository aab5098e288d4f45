#pragma once

// Asks whether to replace a file that a save panel would name. The answer goes to the
// panel's window as FILE_PANEL_REPLACE with the bool "replace"; Cancel, which is the default
// button, Escape and the close box all answer false. The alert then closes itself.

#include "platform/app/Messenger.h"
#include "platform/interface/Window.h"
#include "platform/interface/filepanel/FilePanelCodes.h"

class ReplaceAlert : public BWindow {
public:
    // Centred on the panel's frame; shows itself.
    ReplaceAlert(const char* fileName, BRect panelFrame, BMessenger panel);

    void MessageReceived(BMessage* message) override;
    void DispatchMessage(BMessage* message, BHandler* handler) override;

private:
    void Answer(bool replace);

    BMessenger panel;
    bool answered = false;
};
