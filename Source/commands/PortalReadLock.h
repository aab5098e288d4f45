#pragma once

// Holds the portal's read lock for a scope, releasing it only when it was taken.

#include "model/EpochPortal.h"

class PortalReadLock {
public:
    explicit PortalReadLock(EpochPortal* portal)
        : portal(portal)
        , locked(portal->ReadLock())
    {
    }
    ~PortalReadLock()
    {
        if (locked)
            portal->ReadUnlock();
    }
    PortalReadLock(const PortalReadLock&) = delete;
    PortalReadLock& operator=(const PortalReadLock&) = delete;

private:
    EpochPortal* portal;
    bool locked;
};
