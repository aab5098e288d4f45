#pragma once

// The text field of the correction cutoff: the exact value, always in exponent notation
// with three significant figures, edited through the cutoff's factory.

#include "Interface Widgets/NumberTextControl.h"
#include "commands/CommandFactory.h"

#include <memory>

class CutoffSliderControl : public NumberTextControl {
public:
    // An initial value of 0 or less becomes 1e-11.
    CutoffSliderControl(const char* name, const char* label, double initialValue,
        std::unique_ptr<CommandFactory<double>> factory, uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
        uint32 flags = B_WILL_DRAW | B_NAVIGABLE);

    status_t Invoke(BMessage* message = nullptr) override;
    // Reads what was typed and, when it changed, executes it.
    bool CommitChanges();
    void ExecuteCommand();
    // Shows the model's cutoff.
    void Redisplay();
    // The decimal places that the cutoff makes worth showing: 11 for 1e-11.
    long ImpliedSigFigs() const;

private:
    std::unique_ptr<CommandFactory<double>> factory;
};
