/*
 * Builds, without running anything, a tree of vector commands that shifts a system. Position and
 * velocity share one recursive routine and differ only in the getter and setter passed to it.
 */
#include "commands/VectorCommandMaker.h"

#include "commands/MacroCommand.h"
#include "commands/SetVectorCommand.h"
#include "model/Body.h"
#include "model/CompositeSystem.h"

namespace {

using Getter = ThreeVector (MassSystem::*)() const;

std::unique_ptr<LCommand> MoveCommand(
    MassSystem* system, Getter getter, SetVectorCommand::Setter setter, ThreeVector from, ThreeVector to)
{
    // A null pointer fails both casts, so it too gives no command.
    if (dynamic_cast<Body*>(system) != nullptr)
        return std::make_unique<SetVectorCommand>(system, setter, from, to);
    if (dynamic_cast<CompositeSystem*>(system) == nullptr)
        return nullptr;
    auto macro = std::make_unique<MacroCommand>(system->CountChildren());
    ThreeVector centre = (system->*getter)();
    for (long i = 0; i < system->CountChildren(); i++) {
        MassSystem* child = system->ChildAt(i);
        ThreeVector own = (child->*getter)();
        // Each child shifts by to - from. With from and centre at 10, to at 15 and a child at 12,
        // the child goes from 12 to 17; a composite child passes the shift down in its own macro.
        macro->AddCommand(MoveCommand(child, getter, setter, from + (own - centre), own + (to - centre)));
    }
    return macro;
}

} // namespace

std::unique_ptr<LCommand> DisplaceCommand(MassSystem* system, ThreeVector from, ThreeVector to)
{
    return MoveCommand(system, &MassSystem::Position, &MassSystem::SetPosition, from, to);
}

std::unique_ptr<LCommand> BoostCommand(MassSystem* system, ThreeVector from, ThreeVector to)
{
    return MoveCommand(system, &MassSystem::Velocity, &MassSystem::SetVelocity, from, to);
}
