/*
 * Runs a branching step, a vector command and an optional unit command as one edit, then reports
 * the flags. Both public constructors delegate to the private one and add the unit command
 * themselves. The first Execute finds the target and has the maker build the vector command; Undo
 * takes the steps in reverse.
 */
#include "commands/SetCompVectorCommand.h"

#include "model/EpochPortal.h"

SetCompVectorCommand::SetCompVectorCommand(EpochPortal* portal, VectorCommandMaker maker, Getter getter,
    ThreeVector newVector, UvalSetter uvalSetter, UvalGetter uvalGetter, double newUval, long flags, long long targetID)
    : SetCompVectorCommand(portal, maker, getter, ThreeVector(), newVector, flags, targetID)
{
    // Here 0.0 is a placeholder, as the getter is there to supply the old unit.
    if (uvalSetter != nullptr && uvalGetter != nullptr)
        uvalCommand = std::make_unique<UvalCommand>(
            portal, &EpochPortal::FocusSystem, uvalSetter, uvalGetter, flags, 0.0, newUval);
}

SetCompVectorCommand::SetCompVectorCommand(EpochPortal* portal, VectorCommandMaker maker, ThreeVector oldVector,
    ThreeVector newVector, UvalSetter uvalSetter, double oldUval, double newUval, long flags, long long targetID)
    : SetCompVectorCommand(portal, maker, nullptr, oldVector, newVector, flags, targetID)
{
    if (uvalSetter != nullptr)
        uvalCommand = std::make_unique<UvalCommand>(
            portal, &EpochPortal::FocusSystem, uvalSetter, nullptr, flags, oldUval, newUval);
}

SetCompVectorCommand::SetCompVectorCommand(EpochPortal* portal, VectorCommandMaker maker, Getter getter,
    ThreeVector oldVector, ThreeVector newVector, long flags, long long targetID)
    : portal(portal)
    , targetID(targetID)
    , maker(maker)
    , getter(getter)
    , oldVector(oldVector)
    , newVector(newVector)
    , flags(flags)
{
}

SetCompVectorCommand::~SetCompVectorCommand() = default;

void SetCompVectorCommand::Execute()
{
    // Comes first because it can change the focus epoch, in which the target is then looked up.
    branching.Execute(portal);
    if (!made) {
        // Set even if no target is found, so a redo does not search again and moves nothing
        // either.
        made = true;
        MassSystem* target = targetID == NULL_SYSTEM_ID ? portal->FocusSystem() : portal->SystemWithID(targetID);
        if (target != nullptr) {
            // Without a getter, the old vector from the constructor stands.
            if (getter != nullptr)
                oldVector = (target->*getter)();
            vectorCommand = maker(target, oldVector, newVector);
        }
    }
    if (vectorCommand)
        vectorCommand->Execute();
    if (uvalCommand)
        uvalCommand->Execute();
    portal->TellObservers(flags);
}

void SetCompVectorCommand::Undo()
{
    if (uvalCommand)
        uvalCommand->Undo();
    if (vectorCommand)
        vectorCommand->Undo();
    // Comes after the sub-commands, which must be undone while the branched epoch is still in
    // place.
    branching.Undo();
    portal->TellObservers(flags);
}
