#include "commands/DeleteSystemCommand.h"

#include "commands/SetSystemToCommand.h"
#include "model/ChangeFlags.h"
#include "model/EpochPortal.h"
#include "model/MassSystem.h"

DeleteSystemCommand::DeleteSystemCommand(EpochPortal* portal, long long id, long long newFocusID)
    : portal(portal)
    , id(id)
    , newFocusID(newFocusID)
{
}

DeleteSystemCommand::~DeleteSystemCommand()
{
    if (ownsSystem)
        delete system;
}

void DeleteSystemCommand::Execute()
{
    removed = false;
    branching.Execute(portal);
    MassSystem* found = portal->SystemWithID(id);
    if (found == nullptr || found->Parent() == nullptr)
        return;
    // A system still ours here is one its parent would not take back; the one found now
    // has its ID and takes its place.
    if (ownsSystem)
        delete system;
    system = found;
    parent = found->Parent();
    if (HoldsFocus() && !focus)
        focus = std::make_unique<SetSystemToCommand>(portal, newFocusID);
    parent->RemoveChild(system);
    ownsSystem = true;
    // The focus moves once the system is out, so that a new focus named inside it finds
    // nothing rather than stay on a system that has left the tree.
    if (focus)
        focus->Execute();
    removed = true;
    portal->TellObservers(SYSTEM_REMOVED);
}

bool DeleteSystemCommand::HoldsFocus() const
{
    // A focus inside a removed composite would be left pointing out of the tree.
    for (MassSystem* s = portal->FocusSystem(); s != nullptr; s = s->Parent())
        if (s == system)
            return true;
    return false;
}

void DeleteSystemCommand::Undo()
{
    if (removed) {
        if (parent->AddChild(system) >= 0)
            ownsSystem = false;
        if (focus)
            focus->Undo();
        portal->TellObservers(SYSTEM_ADDED);
    }
    branching.Undo();
}
