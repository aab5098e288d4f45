// What the physics does to the bodies as a whole: touching bodies merge, and the system's
// centre of mass is put at the origin, at rest.

#include "app/Simulation.h"

#include "app/SimApp.h"
#include "commands/merge/CenterOfMass.h"
#include "commands/merge/CollisionMerge.h"
#include "model/EpochPortal.h"

namespace {

constexpr long NAME_JOINER_LABEL = 1513;

} // namespace

void Simulation::Collide(BMessage* message)
{
    Rest();
    // A collision belongs to the run that found it: once another epoch has the focus (an
    // undo or a pause that came first), its bodies are not the ones that touched.
    if (runEpoch == portal->FocusEpoch()) {
        const char* joiner = interface_label(NAME_JOINER_LABEL);
        MergeCollisions(portal.get(), *message, joiner ? joiner : " & ");
    }
    UnRest();
}

void Simulation::ToCenterOfMass(bool undoable)
{
    SetNonPhysicalBodyValues();
    SetPhysicalBodyValues();
    ::ToCenterOfMass(portal.get(), undoable);
}
