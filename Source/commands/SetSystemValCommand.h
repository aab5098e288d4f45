#pragma once

// Sets one value of the focus system (S = MassSystem) or the focus epoch (S = AbEpoch).
// The target is looked up through the portal every time, so after a branch the edit lands
// in the new copy. With a getter the old value is read on every execution; without one it
// is the value given.

#include "commands/BranchingStep.h"
#include "commands/LCommand.h"
#include "commands/ValueEquality.h"
#include "model/EpochPortal.h"

template <typename S, typename T>
class SetSystemValCommand : public LCommand {
public:
    using TargetGetter = S* (EpochPortal::*)() const;
    using Setter = void (S::*)(T);
    using Getter = T (S::*)() const;

    SetSystemValCommand(EpochPortal* portal, TargetGetter targetGetter, Setter setter, Getter getter, long flags,
        T oldValue, T newValue)
        : portal(portal)
        , targetGetter(targetGetter)
        , setter(setter)
        , getter(getter)
        , flags(flags)
        , oldValue(oldValue)
        , newValue(newValue)
    {
    }

    void Execute() override
    {
        if (getter != nullptr)
            oldValue = (Target()->*getter)();
        if (SameValue(oldValue, newValue))
            return;
        branching.Execute(portal);
        (Target()->*setter)(newValue);
        portal->TellObservers(flags);
    }

    void Undo() override
    {
        if (SameValue(oldValue, newValue))
            return;
        (Target()->*setter)(oldValue);
        portal->TellObservers(flags);
        branching.Undo();
    }

private:
    S* Target() const { return (portal->*targetGetter)(); }

    EpochPortal* portal;
    TargetGetter targetGetter;
    Setter setter;
    Getter getter;
    long flags;
    BranchingStep branching;
    T oldValue;
    T newValue;
};
