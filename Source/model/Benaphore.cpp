#include "model/Benaphore.h"

#include <algorithm>

Benaphore* create_ben(long count, const char* name)
{
    // The free units live in the count alone: units in the semaphore as well would let a
    // waiter pass that no release was meant for.
    sem_id semaphore = create_sem(0, name);
    if (semaphore < B_OK)
        return nullptr;
    return new Benaphore { (int32)count, semaphore };
}

status_t acquire_ben(Benaphore* ben)
{
    return acquire_ben(ben, 1);
}

status_t acquire_ben(Benaphore* ben, long count)
{
    return acquire_ben(ben, count, 0, B_INFINITE_TIMEOUT);
}

status_t acquire_ben(Benaphore* ben, long count, uint32 flags, bigtime_t timeout)
{
    int32 n = (int32)count;
    int32 old = atomic_add(&ben->count, -n);
    if (old >= n)
        return B_OK;
    // Units that were free when we came are ours already; wait only for the rest.
    int32 wanted = old <= 0 ? n : n - old;
    return acquire_sem_etc(ben->semaphore, wanted, flags, timeout);
}

status_t release_ben(Benaphore* ben)
{
    return release_ben(ben, 1);
}

status_t release_ben(Benaphore* ben, long count)
{
    return release_ben(ben, count, 0);
}

status_t release_ben(Benaphore* ben, long count, uint32 flags)
{
    int32 n = (int32)count;
    int32 old = atomic_add(&ben->count, n);
    if (old >= 0)
        return B_OK;
    return release_sem_etc(ben->semaphore, std::min(n, -old), flags);
}

status_t delete_ben(Benaphore* ben)
{
    if (ben == nullptr)
        return B_BAD_VALUE;
    status_t status = delete_sem(ben->semaphore);
    delete ben;
    return status;
}
