/*
 * Implements counting semaphores with a first come, first served queue. IDs lead through a locked
 * table to shared Semaphore objects, each with its own lock, so waiting on one does not hold up
 * the others. A blocked acquirer queues a Waiter from its own stack; a release adds units, lets
 * Grant hand them out from the front, and wakes the waiters to check whether they were served.
 * Deletion takes the object out of the table first and then marks it for threads that already hold
 * it.
 */
#include "platform/kernel/OS.h"

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>

namespace {

// A waiter asks for a number of units; units go to waiters strictly first come, first
// served, so that a large request is not starved by a stream of small ones.
struct Waiter {
    int32 wanted;
    // Set by Grant once the units have been deducted, so the woken thread must not deduct them
    // again.
    bool granted = false;
};

struct Semaphore {
    std::string name;
    int32 available = 0;
    bool deleted = false;
    // These point into the stacks of blocked threads, so an entry must be gone before its thread
    // returns.
    std::deque<Waiter*> waiters;
    std::mutex lock;
    std::condition_variable changed;

    // Call with lock held, and notify changed afterwards. With 3 units and waiters wanting 2, 2
    // and 1, the first is served and 1 unit remains; the third still waits behind the second.
    void Grant()
    {
        while (!waiters.empty() && waiters.front()->wanted <= available) {
            available -= waiters.front()->wanted;
            waiters.front()->granted = true;
            waiters.pop_front();
        }
    }
};

constexpr size_t MAX_SEMS = 65536;

// The table outlives static destruction: threads may still release while the process exits.
struct SemaphoreTable {
    std::mutex lock;
    std::map<sem_id, std::shared_ptr<Semaphore>> sems;
    sem_id next = 1;
};
SemaphoreTable& semaphores = *new SemaphoreTable;
std::mutex& tableLock = semaphores.lock;
std::map<sem_id, std::shared_ptr<Semaphore>>& table = semaphores.sems;
sem_id& nextSem = semaphores.next;

// The shared pointer keeps the semaphore alive for the caller even if delete_sem removes it from
// the table meanwhile.
std::shared_ptr<Semaphore> Find(sem_id id)
{
    std::lock_guard lock(tableLock);
    auto it = table.find(id);
    return it == table.end() ? nullptr : it->second;
}

} // namespace

sem_id create_sem(int32 count, const char* name)
{
    if (count < 0)
        return B_BAD_VALUE;
    auto sem = std::make_shared<Semaphore>();
    sem->name = name ? name : "unnamed semaphore";
    sem->available = count;
    std::lock_guard lock(tableLock);
    if (table.size() >= MAX_SEMS)
        return B_NO_MORE_SEMS;
    sem_id id = nextSem++;
    table[id] = sem;
    return id;
}

status_t delete_sem(sem_id id)
{
    std::shared_ptr<Semaphore> sem;
    {
        std::lock_guard lock(tableLock);
        auto it = table.find(id);
        if (it == table.end())
            return B_BAD_SEM_ID;
        sem = it->second;
        table.erase(it);
    }
    {
        std::lock_guard lock(sem->lock);
        // Threads that found the semaphore before it left the table see this flag once they get
        // the lock.
        sem->deleted = true;
        sem->waiters.clear();
    }
    sem->changed.notify_all();
    return B_OK;
}

status_t acquire_sem(sem_id id)
{
    return acquire_sem_etc(id, 1, 0, 0);
}

status_t acquire_sem_etc(sem_id id, int32 count, uint32 flags, bigtime_t timeout)
{
    if (count < 1)
        return B_BAD_VALUE;
    auto sem = Find(id);
    if (!sem)
        return B_BAD_SEM_ID;

    std::unique_lock lock(sem->lock);
    if (sem->deleted)
        return B_BAD_SEM_ID;
    // Units may be free while a larger request waits at the front; a newcomer must queue behind
    // it, not take them.
    if (sem->waiters.empty() && sem->available >= count) {
        sem->available -= count;
        return B_OK;
    }

    bool timed = (flags & (B_RELATIVE_TIMEOUT | B_ABSOLUTE_TIMEOUT)) != 0 && timeout != B_INFINITE_TIMEOUT;
    bigtime_t deadline = 0;
    if (timed) {
        // An absolute deadline is on the system_time() clock and wins if both flags are set.
        deadline = (flags & B_ABSOLUTE_TIMEOUT) ? timeout : system_time() + timeout;
        // A relative timeout of zero or less is a mere try and gives B_WOULD_BLOCK; an absolute
        // deadline already past gives B_TIMED_OUT.
        if (deadline <= system_time())
            return (flags & B_RELATIVE_TIMEOUT) && timeout <= 0 ? B_WOULD_BLOCK : B_TIMED_OUT;
    }

    Waiter me { count };
    sem->waiters.push_back(&me);
    auto done = [&] { return me.granted || sem->deleted; };
    if (timed) {
        auto until = std::chrono::steady_clock::time_point(std::chrono::microseconds(deadline));
        sem->changed.wait_until(lock, until, done);
    } else {
        sem->changed.wait(lock, done);
    }
    // Checked before deletion and timeout, because units already granted belong to this thread
    // even if either happened before it woke.
    if (me.granted)
        return B_OK;
    // No need to leave the queue here, since delete_sem has cleared it.
    if (sem->deleted)
        return B_BAD_SEM_ID;
    for (auto it = sem->waiters.begin(); it != sem->waiters.end(); ++it) {
        if (*it == &me) {
            sem->waiters.erase(it);
            break;
        }
    }
    // Our leaving may let smaller requests behind us through.
    sem->Grant();
    sem->changed.notify_all();
    return B_TIMED_OUT;
}

status_t release_sem(sem_id id)
{
    return release_sem_etc(id, 1, 0);
}

status_t release_sem_etc(sem_id id, int32 count, uint32 flags)
{
    // B_DO_NOT_RESCHEDULE asks not to yield to a woken thread; releasing never yields here.
    if (count < 1)
        return B_BAD_VALUE;
    auto sem = Find(id);
    if (!sem)
        return B_BAD_SEM_ID;
    {
        std::lock_guard lock(sem->lock);
        if (sem->deleted)
            return B_BAD_SEM_ID;
        sem->available += count;
        sem->Grant();
    }
    // All waiters share one condition variable, so waking a single thread could pick one that was
    // not served.
    sem->changed.notify_all();
    return B_OK;
}

status_t get_sem_count(sem_id id, int32* count)
{
    if (count == nullptr)
        return B_BAD_VALUE;
    auto sem = Find(id);
    if (!sem)
        return B_BAD_SEM_ID;
    std::lock_guard lock(sem->lock);
    // With no units free and waiters wanting 2 and 1, the result is -3.
    int32 value = sem->available;
    for (Waiter* w : sem->waiters)
        value -= w->wanted;
    *count = value;
    return B_OK;
}

status_t get_sem_info(sem_id id, sem_info* info)
{
    if (info == nullptr)
        return B_BAD_VALUE;
    auto sem = Find(id);
    if (!sem)
        return B_BAD_SEM_ID;
    info->sem = id;
    {
        std::lock_guard lock(sem->lock);
        std::strncpy(info->name, sem->name.c_str(), B_OS_NAME_LENGTH - 1);
        info->name[B_OS_NAME_LENGTH - 1] = '\0';
    }
    // Called after the lock is released, because get_sem_count takes the same lock and std::mutex
    // is not recursive.
    return get_sem_count(id, &info->count);
}
