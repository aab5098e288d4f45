#include "BatchSimulation.h"

#include "commands/PortalReadLock.h"
#include "document/DocumentEpochs.h"

BatchSimulation::BatchSimulation()
    : portal(nullptr, &container)
{
    container.SetName("Root Epoch");
}

void BatchSimulation::ReadEpochs(const BMessage& document)
{
    portal.WriteLock();
    FindEpochs(&document, &portal, &naming);
    portal.WriteUnlock();
}

status_t BatchSimulation::AddEpochs(BMessage* document)
{
    PortalReadLock reading(&portal);
    return SetEpochs(document, &portal, true);
}
