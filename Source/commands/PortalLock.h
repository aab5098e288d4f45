#pragma once

// Holds one of the portal's locks for a scope, releasing it only when it was taken.

#include "model/EpochPortal.h"

template <bool (EpochPortal::*Take)(), void (EpochPortal::*Release)()>
class PortalLock {
public:
    explicit PortalLock(EpochPortal* portal)
        : portal(portal)
        , locked((portal->*Take)())
    {
    }
    ~PortalLock()
    {
        if (locked)
            (portal->*Release)();
    }
    PortalLock(const PortalLock&) = delete;
    PortalLock& operator=(const PortalLock&) = delete;

private:
    EpochPortal* portal;
    bool locked;
};

using PortalReadLock = PortalLock<&EpochPortal::ReadLock, &EpochPortal::ReadUnlock>;
using PortalWriteLock = PortalLock<&EpochPortal::WriteLock, &EpochPortal::WriteUnlock>;
