/*
 * Chains two vector edits into one macro and runs it through LockingCommand. Both steps name the
 * root system by ID, not the focus, and aim at ThreeVector().
 */
#include "commands/merge/CenterOfMass.h"

#include "commands/LockingCommand.h"
#include "commands/MacroCommand.h"
#include "commands/SetCompVectorCommand.h"
#include "model/ChangeFlags.h"

std::unique_ptr<LCommand> CenterOfMassCommand(EpochPortal* portal)
{
    auto move = std::make_unique<MacroCommand>(2);
    // DisplaceCommand pairs with Position here and BoostCommand with Velocity below; each maker
    // must match its getter.
    move->AddCommand(std::make_unique<SetCompVectorCommand>(portal, &DisplaceCommand, &MassSystem::Position,
        ThreeVector(), nullptr, nullptr, 1.0, POSITION_CHANGED, ROOT_SYSTEM_ID));
    move->AddCommand(std::make_unique<SetCompVectorCommand>(portal, &BoostCommand, &MassSystem::Velocity, ThreeVector(),
        nullptr, nullptr, 1.0, VELOCITY_CHANGED, ROOT_SYSTEM_ID));
    return move;
}

void ToCenterOfMass(EpochPortal* portal, bool undoable)
{
    LockingCommand::Run(CenterOfMassCommand(portal), portal, undoable);
}
