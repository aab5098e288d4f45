/*
 * Makes commands that set a number and its unit through two SetSystemValCommand parts held in one
 * SetQUCommand, itself wrapped in a LockingCommand. The part for the value runs first and is
 * undone last. A caller that knows the old quantity passes it in; otherwise the getters are handed
 * on with the command.
 */
#pragma once

// Edits one dimensioned value of the focus system or the focus epoch together with the
// unit it is shown in. Value and unit are two parts of one undo step; a part that does not
// change does nothing, so a read-only epoch is branched once however many parts change.

#include "commands/CommandFactory.h"
#include "commands/LockingCommand.h"
#include "commands/PortalReadLock.h"
#include "commands/SetSystemValCommand.h"
#include "model/DimValue.h"

template <typename S>
class QuantityCommandFactory : public CommandFactory<DimValue> {
public:
    using Part = SetSystemValCommand<S, double>;

    // Copies what it needs from the factory into its parts, so it does not depend on the factory's
    // lifetime.
    class SetQUCommand : public LCommand {
    public:
        SetQUCommand(const QuantityCommandFactory& factory, typename Part::Getter valueGetter, double oldValue,
            double newValue, typename Part::Getter uvalGetter, double oldUval, double newUval)
            : value(factory.portal, factory.targetGetter, factory.valueSetter, valueGetter, factory.flags, oldValue,
                newValue)
            , uval(
                  factory.portal, factory.targetGetter, factory.uvalSetter, uvalGetter, factory.flags, oldUval, newUval)
        {
        }

        void Execute() override
        {
            value.Execute();
            uval.Execute();
        }

        void Undo() override
        {
            // Reverse order of Execute, so each part finds the state it left behind.
            uval.Undo();
            value.Undo();
        }

    private:
        Part value;
        Part uval;
    };

    QuantityCommandFactory(EpochPortal* portal, typename Part::TargetGetter targetGetter,
        typename Part::Setter valueSetter, typename Part::Getter valueGetter, typename Part::Setter uvalSetter,
        typename Part::Getter uvalGetter, long flags)
        : portal(portal)
        , targetGetter(targetGetter)
        , valueSetter(valueSetter)
        , valueGetter(valueGetter)
        , uvalSetter(uvalSetter)
        , uvalGetter(uvalGetter)
        , flags(flags)
    {
    }

    LCommand* GetCommand(DimValue newValue, bool undoable) override
    {
        // The 0.0 arguments are placeholders for the old value and unit; the getters are passed so
        // that the real ones can be read from the target.
        return new LockingCommand(
            std::make_unique<SetQUCommand>(*this, valueGetter, 0.0, newValue.value, uvalGetter, 0.0, newValue.uval),
            portal, undoable);
    }

    LCommand* GetCommand(DimValue oldValue, DimValue newValue, bool undoable) override
    {
        // Both parts must match to count as unchanged: going from value 5 with uval 2 to value 5
        // with uval 3 still makes a command, in which only the uval part has work to do.
        if (oldValue == newValue)
            return nullptr;
        // The caller supplies the old values, so no getters are passed.
        return new LockingCommand(std::make_unique<SetQUCommand>(*this, nullptr, oldValue.value, newValue.value,
                                      nullptr, oldValue.uval, newValue.uval),
            portal, undoable);
    }

    DimValue GetValue() const override
    {
        // One lock covers both reads, so the value and its unit belong to the same state.
        PortalReadLock lock(portal);
        S* target = (portal->*targetGetter)();
        return DimValue((target->*valueGetter)(), (target->*uvalGetter)());
    }

    std::unique_ptr<CommandFactory<DimValue>> Copy() const override
    {
        return std::make_unique<QuantityCommandFactory>(*this);
    }

private:
    EpochPortal* portal;
    typename Part::TargetGetter targetGetter;
    typename Part::Setter valueSetter;
    typename Part::Getter valueGetter;
    typename Part::Setter uvalSetter;
    typename Part::Getter uvalGetter;
    long flags;
};
