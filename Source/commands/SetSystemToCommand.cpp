/*
 * Moves the portal's focus to a system by ID; every Execute notes the focus anew, so Undo reverses
 * the latest run.
 */
#include "commands/SetSystemToCommand.h"

#include "model/ChangeFlags.h"
#include "model/EpochPortal.h"

SetSystemToCommand::SetSystemToCommand(EpochPortal* portal, long long id)
    : portal(portal)
    , id(id)
{
}

void SetSystemToCommand::Execute()
{
    previousID = portal->FocusSystem()->ID();
    portal->SetSystemFromID(id);
    portal->TellObservers(FOCUS_SYSTEM_CHANGED);
}

void SetSystemToCommand::Undo()
{
    portal->SetSystemFromID(previousID);
    portal->TellObservers(FOCUS_SYSTEM_CHANGED);
}
