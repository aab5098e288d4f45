/*
 * Adds the system to its parent after any branching, then focuses it, and passes ownership between
 * command and tree as it goes in and out.
 */
#include "commands/NewSystemCommand.h"

#include "commands/SetSystemToCommand.h"
#include "model/ChangeFlags.h"
#include "model/EpochPortal.h"
#include "model/MassSystem.h"

NewSystemCommand::NewSystemCommand(EpochPortal* portal, std::unique_ptr<MassSystem> system, long long parentID)
    : portal(portal)
    , system(system.release())
    , parentID(parentID)
{
}

NewSystemCommand::~NewSystemCommand()
{
    if (ownsSystem)
        delete system;
}

void NewSystemCommand::Execute()
{
    added = false;
    // Branching can change the focus epoch, so the parent is looked up by ID afterwards, on every
    // run.
    branching.Execute(portal);
    MassSystem* found = portal->SystemWithID(parentID);
    // A negative result means the child was not taken; the command then still owns the system and
    // Undo has nothing to remove.
    if (system != nullptr && found != nullptr && found->AddChild(system) >= 0) {
        parent = found;
        ownsSystem = false;
        added = true;
        if (!focus)
            focus = std::make_unique<SetSystemToCommand>(portal, system->ID());
        focus->Execute();
    }
    portal->TellObservers(SYSTEM_ADDED);
}

void NewSystemCommand::Undo()
{
    if (added) {
        focus->Undo();
        // Only the system we added is taken back: a collision may have absorbed and
        // destroyed it since, and then the pointer must not be followed.
        bool stillChild = false;
        for (long i = 0; i < parent->CountChildren() && !stillChild; i++)
            stillChild = parent->ChildAt(i) == system;
        if (stillChild) {
            parent->RemoveChild(system);
            ownsSystem = true;
        } else {
            // A redo now skips the add, and ownsSystem stays false.
            system = nullptr;
        }
        added = false;
    }
    branching.Undo();
    portal->TellObservers(SYSTEM_REMOVED);
}
