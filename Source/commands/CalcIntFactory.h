#pragma once

// Edits an integer setting of the portal's calculator: its segment length or its updates
// per second. Every value given makes a command, changed or not.

#include "commands/CommandFactory.h"
#include "commands/SetCalcIntCommand.h"

#include <functional>

class EpochPortal;

class CalcIntFactory : public CommandFactory<long> {
public:
    // The getter is any accessor of the calculator whose value is an integer, such as
    // &Calculator::SegmentLength.
    using Getter = std::function<long(const Calculator&)>;

    CalcIntFactory(EpochPortal* portal, SetCalcIntCommand::Setter setter, Getter getter);

    // From the value now set.
    LCommand* GetCommand(long newValue, bool undoable) override;
    LCommand* GetCommand(long oldValue, long newValue, bool undoable) override;
    // 0 while the portal has no calculator.
    long GetValue() const override;
    std::unique_ptr<CommandFactory<long>> Copy() const override;

private:
    EpochPortal* portal;
    SetCalcIntCommand::Setter setter;
    Getter getter;
};
