/*
 * Shows a cutoff and turns a changed entry into a command. Invoke and CommitChanges both lead to
 * ExecuteCommand, which gets the command from the factory; Redisplay goes the other way, from
 * model to text. Without a factory the field keeps its own number and makes no command.
 */
#include "Interface Widgets/CutoffSliderControl.h"

#include "commands/LCommand.h"

#include <cmath>

namespace {

constexpr double DEFAULT_CUTOFF = 1e-11;
constexpr long CUTOFF_SIG_FIGS = 3;

} // namespace

CutoffSliderControl::CutoffSliderControl(const char* name, const char* label, double initialValue,
    std::unique_ptr<CommandFactory<double>> factory, uint32 resizingMode, uint32 flags)
    : NumberTextControl(name, label, "4.4444e-44", nullptr, resizingMode, flags)
    , factory(std::move(factory))
{
    SetSigFigs(CUTOFF_SIG_FIGS);
    // An empty range of plain-notation exponents: every cutoff shows its exponent.
    SetMinStdExp(0);
    SetMaxStdExp(-1);
    // Comes last, so that the number is formatted with the digits and exponent range above.
    SetNumber(initialValue > 0 ? initialValue : DEFAULT_CUTOFF);
}

status_t CutoffSliderControl::Invoke(BMessage* message)
{
    CommitChanges();
    return NumberTextControl::Invoke(message);
}

bool CutoffSliderControl::CommitChanges()
{
    if (!NumberTextControl::CommitChanges())
        return false;
    ExecuteCommand();
    return true;
}

void CutoffSliderControl::ExecuteCommand()
{
    if (!factory)
        return;
    if (LCommand* command = factory->GetCommand(Number(), true))
        command->Execute();
}

void CutoffSliderControl::Redisplay()
{
    SetNumber(factory ? factory->GetValue() : Number());
}

long CutoffSliderControl::ImpliedSigFigs() const
{
    double cutoff = factory ? factory->GetValue() : Number();
    // 3e-11 gives 10.52, rounded to 11; a cutoff of 0 or less has no logarithm and answers 0.
    return cutoff > 0 ? std::lround(-std::log10(cutoff)) : 0;
}
