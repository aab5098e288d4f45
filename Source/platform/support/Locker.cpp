/*
 * A recursive lock built from a mutex, a condition variable and a queue of waiters. The mutex is
 * held only briefly to change owner, depth and queue; the lock itself is the owner and depth pair,
 * which Unlock passes directly to the longest waiter.
 */
#include "platform/support/Locker.h"

#include <algorithm>
#include <chrono>

BLocker::BLocker()
    : BLocker("some BLocker")
{
}

BLocker::BLocker(const char* name)
    : name(name ? name : "")
{
}

BLocker::~BLocker() = default;

bool BLocker::Lock()
{
    return LockWithTimeout(B_INFINITE_TIMEOUT) == B_OK;
}

status_t BLocker::LockWithTimeout(bigtime_t timeout)
{
    thread_id me = find_thread(nullptr);
    std::unique_lock lock(guard);
    if (owner.load(std::memory_order_relaxed) == me) {
        depth++;
        return B_OK;
    }
    if (depth == 0 && waiters.empty()) {
        owner.store(me, std::memory_order_relaxed);
        depth = 1;
        return B_OK;
    }
    // Unlock hands the lock straight to the first waiter, who finds it already its own.
    Waiter self { me };
    // The queue points into this stack frame, so the entry must be gone before returning: Unlock
    // pops it on a grant, and the time-out path erases it.
    waiters.push_back(&self);
    auto granted = [&] { return self.granted; };
    if (timeout == B_INFINITE_TIMEOUT)
        released.wait(lock, granted);
    else
        released.wait_for(lock, std::chrono::microseconds(timeout < 0 ? 0 : timeout), granted);
    // A grant that arrives just as the time runs out still counts.
    if (self.granted)
        return B_OK;
    waiters.erase(std::find(waiters.begin(), waiters.end(), &self));
    return B_TIMED_OUT;
}

void BLocker::Unlock()
{
    std::unique_lock lock(guard);
    if (owner.load(std::memory_order_relaxed) != find_thread(nullptr) || depth == 0) {
        lock.unlock();
        debugger("BLocker::Unlock by a thread that does not hold the lock");
        return;
    }
    // After two Locks, the first Unlock only lowers depth from 2 to 1.
    if (--depth > 0)
        return;
    if (waiters.empty()) {
        owner.store(-1, std::memory_order_relaxed);
        return;
    }
    Waiter* next = waiters.front();
    waiters.pop_front();
    owner.store(next->thread, std::memory_order_relaxed);
    depth = 1;
    next->granted = true;
    // All waiters share one condition variable, so waking just one could rouse a thread that was
    // not granted.
    released.notify_all();
}

bool BLocker::IsLocked() const
{
    // The owner is cleared when the last lock is let go.
    return owner.load(std::memory_order_relaxed) == find_thread(nullptr);
}

thread_id BLocker::LockingThread() const
{
    std::lock_guard lock(guard);
    return depth > 0 ? owner.load(std::memory_order_relaxed) : -1;
}

int32 BLocker::CountLocks() const
{
    std::lock_guard lock(guard);
    return depth;
}

int32 BLocker::CountLockRequests() const
{
    std::lock_guard lock(guard);
    // Counts threads, not nested locks: a holder at depth 3 with two waiters gives 3.
    return (depth > 0 ? 1 : 0) + (int32)waiters.size();
}
