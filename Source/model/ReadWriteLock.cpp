/*
 * Sends both kinds of lock through one helper, which reports when the calling thread already holds
 * the lock.
 */
#include "model/ReadWriteLock.h"

bool ReadWriteLock::ReadLock()
{
    return Lock("Attempted nested ReadLock().");
}

bool ReadWriteLock::WriteLock()
{
    return Lock("Attempted nested WriteLock().");
}

bool ReadWriteLock::Lock(const char* nestedReport)
{
    if (lock.IsLocked())
        debugger(nestedReport);
    return lock.Lock();
}
