#pragma once

// The text field beside a logarithmic slider: a whole number, digits only, edited through
// the factory. The number is the control's value.

#include "Interface Widgets/MyTextControl.h"
#include "commands/CommandFactory.h"

#include <memory>

class IntSliderTextControl : public MyTextControl {
public:
    IntSliderTextControl(const char* name, const char* label, std::unique_ptr<CommandFactory<long>> factory,
        uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP, uint32 flags = B_WILL_DRAW | B_NAVIGABLE);

    // Only digits can be typed.
    void AttachedToWindow() override;
    // Sets the value and shows it.
    void SetValue(int32 value) override;
    status_t Invoke(BMessage* message = nullptr) override;

    // Takes the typed number as the value when it is one and differs; text that is no
    // number the control can hold is replaced by the value again.
    bool TextToValue();
    // TextToValue, then executes the value when it changed.
    bool CommitChanges();
    void ExecuteCommand();
    // Shows the model's value when it differs.
    void Redisplay();

private:
    void ShowValue();

    std::unique_ptr<CommandFactory<long>> factory;
};
