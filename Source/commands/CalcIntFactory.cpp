/*
 * Builds commands that set one calculator value through the stored setter, reading the old value
 * through the getter when the caller gives none.
 */
#include "commands/CalcIntFactory.h"

#include "commands/LockingCommand.h"
#include "engine/Calculator.h"
#include "model/EpochPortal.h"

CalcIntFactory::CalcIntFactory(EpochPortal* portal, SetCalcIntCommand::Setter setter, Getter getter)
    : portal(portal)
    , setter(setter)
    , getter(std::move(getter))
{
}

LCommand* CalcIntFactory::GetCommand(long newValue, bool undoable)
{
    return GetCommand(GetValue(), newValue, undoable);
}

LCommand* CalcIntFactory::GetCommand(long oldValue, long newValue, bool undoable)
{
    // The calculator is looked up when the command is made, and the LockingCommand around it takes
    // ownership of the inner command.
    auto command = std::make_unique<SetCalcIntCommand>(portal->GetCalculator(), setter, oldValue, newValue);
    return new LockingCommand(std::move(command), portal, undoable);
}

long CalcIntFactory::GetValue() const
{
    // The calculator's settings are not part of the epoch tree: no lock.
    const Calculator* calculator = portal->GetCalculator();
    // The getter needs a calculator to read, so null is answered before calling it.
    return calculator != nullptr ? getter(*calculator) : 0;
}

std::unique_ptr<CommandFactory<long>> CalcIntFactory::Copy() const
{
    return std::make_unique<CalcIntFactory>(*this);
}
