#pragma once

// Sets one value of the focus system (S = MassSystem) or the focus epoch (S = AbEpoch).
// With a getter the old value is read on every execution; without one it is the value
// given. A value that does not change changes nothing, branches nothing and tells nobody.
//
// The epoch is looked up through the portal every time, so after a branch the edit lands
// in the new copy. The system is the focus system of the first execution, found again by
// its ID in the focus epoch: a collision may move the focus, or absorb the system, while
// the command waits in the history, and undoing it then must not change another system.

#include "commands/BranchingStep.h"
#include "commands/LCommand.h"
#include "commands/ValueEquality.h"
#include "model/EpochPortal.h"
#include "model/MassSystem.h"

#include <type_traits>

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
        applied = false;
        S* target = Target();
        if (target == nullptr)
            return;
        if (getter != nullptr)
            oldValue = (target->*getter)();
        if (SameValue(oldValue, newValue))
            return;
        branching.Execute(portal);
        target = Target();
        if (target == nullptr)
            return;
        (target->*setter)(newValue);
        applied = true;
        portal->TellObservers(flags);
    }

    void Undo() override
    {
        if (!applied)
            return;
        applied = false;
        if (S* target = Target())
            (target->*setter)(oldValue);
        portal->TellObservers(flags);
        branching.Undo();
    }

private:
    static constexpr bool BY_ID = std::is_same_v<S, MassSystem>;

    S* Target()
    {
        if constexpr (BY_ID) {
            if (!haveTargetID) {
                targetID = (portal->*targetGetter)()->ID();
                haveTargetID = true;
            }
            // ID -1 is no system: the focus was the null system.
            return targetID != NULL_SYSTEM_ID ? portal->SystemWithID(targetID) : nullptr;
        } else {
            return (portal->*targetGetter)();
        }
    }

    EpochPortal* portal;
    TargetGetter targetGetter;
    Setter setter;
    Getter getter;
    long flags;
    BranchingStep branching;
    T oldValue;
    T newValue;
    long long targetID = NULL_SYSTEM_ID;
    bool haveTargetID = false;
    // Whether the last execution set the value, which is what Undo reverses.
    bool applied = false;
};
