#pragma once

// Holds the portal's write lock for a scope, releasing it only when it was taken.

#include "model/EpochPortal.h"

class PortalWriteLock {
public:
    explicit PortalWriteLock(EpochPortal* portal)
        : portal(portal)
        , locked(portal->WriteLock())
    {
    }
    ~PortalWriteLock()
    {
        if (locked)
            portal->WriteUnlock();
    }
    PortalWriteLock(const PortalWriteLock&) = delete;
    PortalWriteLock& operator=(const PortalWriteLock&) = delete;

private:
    EpochPortal* portal;
    bool locked;
};
