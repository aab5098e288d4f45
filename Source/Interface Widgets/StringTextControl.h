#pragma once

// A text control that edits one string of the model through a command factory: sending
// its message, or committing, executes the factory's command for the typed text.

#include "Interface Widgets/MyTextControl.h"
#include "commands/CommandFactory.h"
#include "platform/support/String.h"

#include <atomic>
#include <memory>

class StringTextControl : public MyTextControl {
public:
    // Takes over the factory (null for none).
    StringTextControl(const char* name, const char* label, const char* text, BMessage* message,
        CommandFactory<BString>* factory, uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
        uint32 flags = B_WILL_DRAW | B_NAVIGABLE);

    status_t Invoke(BMessage* message = nullptr) override;
    // The program's text, which is what the control shows: only text typed over it is an edit.
    void SetText(const char* text) override;

    // Executes the factory's command for the typed text. Running the command commits every
    // pending edit, this control's among them, so a call made from within is ignored.
    void ExecuteCommand();
    // When the text was typed over what the control last showed, executes; answers whether
    // it was. The model's value is no measure: a notice may have changed it before the
    // control shows it.
    bool CommitChanges();
    // Shows the factory's value when the text differs from it.
    void Redisplay();

    CommandFactory<BString>* Factory() const { return factory.get(); }

private:
    bool IsTyped() const;

    std::unique_ptr<CommandFactory<BString>> factory;
    std::atomic<long> entered { 0 };
    // The text the control last showed or sent.
    BString shown;
};
