/*
 * Calls one setter with the new vector or the old, both given by the caller and not read from the
 * target.
 */
#include "commands/SetVectorCommand.h"

#include "model/MassSystem.h"

SetVectorCommand::SetVectorCommand(MassSystem* target, Setter setter, ThreeVector oldVector, ThreeVector newVector)
    : target(target)
    , setter(setter)
    , oldVector(oldVector)
    , newVector(newVector)
{
}

void SetVectorCommand::Execute()
{
    (target->*setter)(newVector);
}

void SetVectorCommand::Undo()
{
    (target->*setter)(oldVector);
}
