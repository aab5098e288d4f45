#pragma once

// The lock that guards a simulation's epoch tree. Despite its name it has no shared mode:
// both kinds of lock take it exclusively. Nesting it is a programming error; it is
// reported, and the nested call still succeeds, since the lock underneath is recursive.

#include "platform/support/Locker.h"

class ReadWriteLock {
public:
    explicit ReadWriteLock(const char* name)
        : lock(name)
    {
    }

    // True when the lock was taken; only then does the caller unlock.
    bool ReadLock();
    bool WriteLock();
    void ReadUnlock() { lock.Unlock(); }
    void WriteUnlock() { lock.Unlock(); }

private:
    bool Lock(const char* nestedReport);

    BLocker lock;
};
