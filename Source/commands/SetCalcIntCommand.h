#pragma once

// Sets an integer setting of the calculator. The value belongs to the calculator, not to
// an epoch, so nothing is branched; the calculator's setters tell the observers.

#include "commands/LCommand.h"

class Calculator;

class SetCalcIntCommand : public LCommand {
public:
    using Setter = void (Calculator::*)(long);

    SetCalcIntCommand(Calculator* calculator, Setter setter, long oldValue, long newValue);

    void Execute() override;
    void Undo() override;

private:
    Calculator* calculator;
    Setter setter;
    long newValue;
    long oldValue;
};
