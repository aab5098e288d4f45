#include "platform/support/Locker.h"

#include <chrono>

BLocker::BLocker() : BLocker("some BLocker") {}

BLocker::BLocker(const char* name) : name(name ? name : "") {}

BLocker::~BLocker() = default;

bool BLocker::Lock()
{
    return LockWithTimeout(B_INFINITE_TIMEOUT) == B_OK;
}

status_t BLocker::LockWithTimeout(bigtime_t timeout)
{
    thread_id me = find_thread(nullptr);
    std::unique_lock lock(guard);
    if (owner == me) {
        depth++;
        return B_OK;
    }
    auto free = [&] { return depth == 0; };
    if (timeout == B_INFINITE_TIMEOUT) {
        released.wait(lock, free);
    } else if (!released.wait_for(lock, std::chrono::microseconds(timeout < 0 ? 0 : timeout), free)) {
        return B_TIMED_OUT;
    }
    owner = me;
    depth = 1;
    return B_OK;
}

void BLocker::Unlock()
{
    std::unique_lock lock(guard);
    if (owner != find_thread(nullptr) || depth == 0) {
        lock.unlock();
        debugger("BLocker::Unlock by a thread that does not hold the lock");
        return;
    }
    if (--depth == 0) {
        owner = -1;
        lock.unlock();
        released.notify_one();
    }
}

bool BLocker::IsLocked() const
{
    std::lock_guard lock(guard);
    return depth > 0 && owner == find_thread(nullptr);
}

thread_id BLocker::LockingThread() const
{
    std::lock_guard lock(guard);
    return depth > 0 ? owner : -1;
}

int32 BLocker::CountLocks() const
{
    std::lock_guard lock(guard);
    return depth;
}
