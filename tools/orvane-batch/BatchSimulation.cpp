#include "BatchSimulation.h"

#include "commands/PortalReadLock.h"
#include "document/DocumentEpochs.h"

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
