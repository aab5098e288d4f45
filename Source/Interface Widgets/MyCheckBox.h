#pragma once

// A check box that edits one model switch: toggling it executes its factory's command
// before the message goes out, so the window sees the model already changed.

#include "commands/CommandFactory.h"
#include "platform/interface/controls/CheckBox.h"

#include <memory>

class MyCheckBox : public BCheckBox {
public:
    // The factory may be null: the box is then a plain check box.
    MyCheckBox(BRect frame, const char* name, const char* label, BMessage* message,
        std::unique_ptr<CommandFactory<bool>> factory, uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
        uint32 flags = B_WILL_DRAW | B_NAVIGABLE);

    // Aims the box at its window.
    void AttachedToWindow() override;
    status_t Invoke(BMessage* message = nullptr) override;
    // Shows the model's value; makes no command.
    void Redisplay();

private:
    std::unique_ptr<CommandFactory<bool>> factory;
};
