#pragma once

// Holding a looper's lock from a test, as the looper's own thread would while it handles a
// message: views and windows are touched only under it.

#include "platform/app/Looper.h"

#include <gtest/gtest.h>

// Holds the lock for a scope.
class LooperLock {
public:
    explicit LooperLock(BLooper* looper)
        : looper(looper)
        , locked(looper->Lock())
    {
        EXPECT_TRUE(locked) << "the looper could not be locked: it has quit";
    }
    ~LooperLock()
    {
        if (locked)
            looper->Unlock();
    }
    LooperLock(const LooperLock&) = delete;
    LooperLock& operator=(const LooperLock&) = delete;

private:
    BLooper* looper;
    bool locked;
};

// Runs the call with the lock held and gives back what it returns.
template <typename Call>
auto Locked(BLooper* looper, Call call)
{
    LooperLock hold(looper);
    return call();
}
