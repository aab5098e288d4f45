/*
 * Moves epochs between a document and the tree under the container, holding the portal's write
 * lock while they are read in and its read lock while they are written out.
 */
#include "BatchSimulation.h"

#include "commands/PortalReadLock.h"
#include "document/DocumentEpochs.h"
#include "model/Body.h"

static void CollectBodies(MassSystem* system, std::vector<Body*>* bodies)
{
    // A Body ends the descent, so nothing below one is listed; other systems are searched child by
    // child.
    if (auto* body = dynamic_cast<Body*>(system)) {
        bodies->push_back(body);
        return;
    }
    for (long i = 0; i < system->CountChildren(); i++)
        CollectBodies(system->ChildAt(i), bodies);
}

std::vector<Body*> BodiesOf(AbEpoch* epoch)
{
    std::vector<Body*> bodies;
    CollectBodies(epoch->RootSystem(), &bodies);
    return bodies;
}

BatchSimulation::BatchSimulation()
    : portal(nullptr, &container)
{
    container.SetName("Root Epoch");
}

ReadDamage BatchSimulation::ReadEpochs(const BMessage& document)
{
    ReadDamage damage;
    portal.WriteLock();
    FindEpochs(&document, &portal, &naming, &damage);
    portal.WriteUnlock();
    return damage;
}

status_t BatchSimulation::AddEpochs(BMessage* document)
{
    PortalReadLock reading(&portal);
    return SetEpochs(document, &portal, true);
}
