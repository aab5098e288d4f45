#pragma once

// A counting signal that touches its semaphore only under contention: the count is the
// number of free units less the number of units being waited for. The calculator and the
// displays hand batches to each other with them.

#include "platform/kernel/OS.h"

struct Benaphore {
    int32 count;
    sem_id semaphore;
};

// count free units, and a semaphore of that name; null when it cannot be made.
Benaphore* create_ben(long count, const char* name);
status_t acquire_ben(Benaphore* ben);
status_t acquire_ben(Benaphore* ben, long count);
// flags and timeout go to the semaphore wait, when there is one.
status_t acquire_ben(Benaphore* ben, long count, uint32 flags, bigtime_t timeout);
status_t release_ben(Benaphore* ben);
status_t release_ben(Benaphore* ben, long count);
// flags go to the semaphore release, when there is one.
status_t release_ben(Benaphore* ben, long count, uint32 flags);
// Deletes the semaphore, which wakes any waiter with an error, and the benaphore.
status_t delete_ben(Benaphore* ben);
