#pragma once

// A named lock that the thread holding it may take again; each Lock needs its own Unlock.
// Waiting threads get the lock in the order they asked for it, so that a thread that
// releases and retakes it in a loop (the calculation thread) cannot starve the others.

#include "platform/kernel/OS.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>

class BLocker {
public:
    BLocker();
    explicit BLocker(const char* name);
    ~BLocker();
    BLocker(const BLocker&) = delete;
    BLocker& operator=(const BLocker&) = delete;

    bool Lock();
    // B_OK, or B_TIMED_OUT when another thread kept it for the whole time-out.
    status_t LockWithTimeout(bigtime_t timeout);
    void Unlock();

    // True when the calling thread holds the lock.
    bool IsLocked() const;
    thread_id LockingThread() const;
    int32 CountLocks() const;
    // The threads that hold the lock or wait for it.
    int32 CountLockRequests() const;
    const char* Name() const { return name.c_str(); }

private:
    struct Waiter {
        thread_id thread;
        bool granted = false;
    };

    std::string name;
    mutable std::mutex guard;
    std::condition_variable released;
    std::deque<Waiter*> waiters;
    // Written under the guard; read without it only to ask whether the reader holds the
    // lock, which nobody but the reader can make true or end.
    std::atomic<thread_id> owner = -1;
    int32 depth = 0;
};

// Holds a lock for a scope.
class BAutolock {
public:
    explicit BAutolock(BLocker* locker)
        : locker(locker)
        , locked(locker && locker->Lock())
    {
    }
    explicit BAutolock(BLocker& locker)
        : BAutolock(&locker)
    {
    }
    ~BAutolock()
    {
        if (locked)
            locker->Unlock();
    }
    BAutolock(const BAutolock&) = delete;
    BAutolock& operator=(const BAutolock&) = delete;
    bool IsLocked() const { return locked; }

private:
    BLocker* locker;
    bool locked;
};
