/*
 * Translates between the relative vector an editor handles and the absolute one a system stores.
 * GetValue subtracts the referent and both GetCommand forms add it back, then wrap the edit in a
 * LockingCommand that has not yet run.
 */
#include "commands/VectorCommandFactory.h"

#include "commands/LockingCommand.h"
#include "commands/PortalReadLock.h"
#include "model/Body.h"

VectorCommandFactory::VectorCommandFactory(EpochPortal* portal, VectorCommandMaker maker,
    SetCompVectorCommand::Getter getter, SetCompVectorCommand::UvalSetter uvalSetter,
    SetCompVectorCommand::UvalGetter uvalGetter, long flags)
    : portal(portal)
    , maker(maker)
    , getter(getter)
    , uvalSetter(uvalSetter)
    , uvalGetter(uvalGetter)
    , flags(flags)
{
}

ThreeVector VectorCommandFactory::GetReferent() const
{
    MassSystem* referent = portal->FocusEpoch()->SystemFromID(portal->FocusSystem()->RelativeTo());
    if (referent == nullptr)
        referent = AbEpoch::origin;
    return (referent->*getter)();
}

DimVector VectorCommandFactory::GetValue() const
{
    // Held over all the reads, so that the vector, its referent and the unit belong to the same
    // state of the model.
    PortalReadLock lock(portal);
    MassSystem* focus = portal->FocusSystem();
    return DimVector((focus->*getter)() - GetReferent(), (focus->*uvalGetter)());
}

LCommand* VectorCommandFactory::GetCommand(DimVector newValue, bool undoable)
{
    PortalReadLock lock(portal);
    // With the referent at 100, an entered 5 becomes the absolute target 105. This form hands over
    // the getters where the other gives old values.
    auto command = std::make_unique<SetCompVectorCommand>(portal, maker, getter, newValue.vector + GetReferent(),
        uvalSetter, uvalGetter, newValue.uval, flags, NULL_SYSTEM_ID);
    return new LockingCommand(std::move(command), portal, undoable);
}

LCommand* VectorCommandFactory::GetCommand(DimVector oldValue, DimVector newValue, bool undoable)
{
    // An unchanged value, unit included, yields no command, so callers must expect null.
    if (oldValue == newValue)
        return nullptr;
    PortalReadLock lock(portal);
    // Read once and added to both vectors, so the difference between old and new stays exactly
    // what was entered.
    ThreeVector referent = GetReferent();
    auto command = std::make_unique<SetCompVectorCommand>(portal, maker, oldValue.vector + referent,
        newValue.vector + referent, uvalSetter, oldValue.uval, newValue.uval, flags, NULL_SYSTEM_ID);
    return new LockingCommand(std::move(command), portal, undoable);
}

std::unique_ptr<CommandFactory<DimVector>> VectorCommandFactory::Copy() const
{
    return std::make_unique<VectorCommandFactory>(*this);
}
