#pragma once

// Edits one plain value of the focus system (S = MassSystem) or the focus epoch
// (S = AbEpoch), wherever the focus is when the factory is used.

#include "commands/CommandFactory.h"
#include "commands/LockingCommand.h"
#include "commands/PortalReadLock.h"
#include "commands/SetSystemValCommand.h"

template <typename S, typename T>
class ProxyCommandFactory : public CommandFactory<T> {
public:
    using Command = SetSystemValCommand<S, T>;

    ProxyCommandFactory(EpochPortal* portal, typename Command::TargetGetter targetGetter,
        typename Command::Setter setter, typename Command::Getter getter, long flags)
        : portal(portal)
        , targetGetter(targetGetter)
        , setter(setter)
        , getter(getter)
        , flags(flags)
    {
    }

    // Never null: a value that turns out unchanged still makes an (empty) undo step.
    LCommand* GetCommand(T newValue, bool undoable) override
    {
        return new LockingCommand(
            std::make_unique<Command>(portal, targetGetter, setter, getter, flags, T(), newValue), portal, undoable);
    }

    LCommand* GetCommand(T oldValue, T newValue, bool undoable) override
    {
        if (SameValue(oldValue, newValue))
            return nullptr;
        return new LockingCommand(
            std::make_unique<Command>(portal, targetGetter, setter, nullptr, flags, oldValue, newValue), portal,
            undoable);
    }

    T GetValue() const override
    {
        PortalReadLock lock(portal);
        return ((portal->*targetGetter)()->*getter)();
    }

    std::unique_ptr<CommandFactory<T>> Copy() const override { return std::make_unique<ProxyCommandFactory>(*this); }

private:
    EpochPortal* portal;
    typename Command::TargetGetter targetGetter;
    typename Command::Setter setter;
    typename Command::Getter getter;
    long flags;
};
