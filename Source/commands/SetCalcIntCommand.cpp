/*
 * Calls one calculator setter with the new value, or with the old one on undo.
 */
#include "commands/SetCalcIntCommand.h"

#include "engine/Calculator.h"

SetCalcIntCommand::SetCalcIntCommand(Calculator* calculator, Setter setter, long oldValue, long newValue)
    : calculator(calculator)
    , setter(setter)
    , newValue(newValue)
    , oldValue(oldValue)
{
}

void SetCalcIntCommand::Execute()
{
    // Without a calculator the command is an empty step, here and in Undo.
    if (calculator != nullptr)
        (calculator->*setter)(newValue);
}

void SetCalcIntCommand::Undo()
{
    if (calculator != nullptr)
        (calculator->*setter)(oldValue);
}
