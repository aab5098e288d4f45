/*
 * Maps each call to one compiler builtin with sequentially consistent ordering, so all threads
 * agree on a single order of these operations.
 */
#include "platform/kernel/OS.h"

int32 atomic_add(int32* value, int32 addValue)
{
    return __atomic_fetch_add(value, addValue, __ATOMIC_SEQ_CST);
}

int32 atomic_and(int32* value, int32 andValue)
{
    return __atomic_fetch_and(value, andValue, __ATOMIC_SEQ_CST);
}

int32 atomic_or(int32* value, int32 orValue)
{
    return __atomic_fetch_or(value, orValue, __ATOMIC_SEQ_CST);
}

int32 atomic_get(int32* value)
{
    return __atomic_load_n(value, __ATOMIC_SEQ_CST);
}

// An exchange, not a plain store, because the old value is returned.
int32 atomic_set(int32* value, int32 newValue)
{
    return __atomic_exchange_n(value, newValue, __ATOMIC_SEQ_CST);
}
