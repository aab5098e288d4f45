/*
 * Implements the kernel kit's thread calls on detached pthreads, each started one represented by a
 * shared record in a table under one lock. spawn_thread enters the record and starts the pthread
 * at once, but the pthread waits on its record until resume_thread marks it running. ThreadEntry
 * then calls the thread's function and stores the result. wait_for_thread waits for that on the
 * record's condition, since a detached pthread cannot be joined.
 */
#include "platform/kernel/OS.h"

#include <pthread.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>

namespace {

enum class ThreadState { Suspended, Running, Exited };

struct ThreadRecord {
    thread_id id = 0;
    std::string name;
    int32 priority = B_NORMAL_PRIORITY;
    thread_func func = nullptr;
    void* data = nullptr;
    pid_t tid = 0; // the OS thread, once it runs
    ThreadState state = ThreadState::Suspended;
    status_t exitValue = B_OK;
    // Signals both changes of state: out of suspension, and to exited.
    std::condition_variable changed;
};

// Records of exited threads that nobody joined are kept for a late wait_for_thread,
// but only this many, so that fire-and-forget threads cannot grow the table.
constexpr size_t MAX_UNJOINED_EXITED = 256;

// The table outlives static destruction: detached threads may still end while the
// process exits.
struct ThreadTable {
    std::mutex lock;
    std::map<thread_id, std::shared_ptr<ThreadRecord>> records;
    // Exited threads not yet waited for, oldest first.
    std::deque<thread_id> unjoinedExited;
    thread_id nextId = 1;
};
ThreadTable& table = *new ThreadTable;
std::mutex& registryLock = table.lock;
std::map<thread_id, std::shared_ptr<ThreadRecord>>& registry = table.records;
std::deque<thread_id>& unjoinedExited = table.unjoinedExited;
thread_id& nextId = table.nextId;

// Set by ThreadEntry, or by find_thread for a thread that the kit did not start.
thread_local std::shared_ptr<ThreadRecord> currentThread;

// The nice value rises by two for each step below normal: priority 5 gives 10, and 0 would give 20
// but is held at 19, the highest there is.
int NiceFor(int32 priority)
{
    if (priority >= B_NORMAL_PRIORITY)
        return 0;
    return std::min(19, (B_NORMAL_PRIORITY - priority) * 2);
}

// Does nothing until the thread has its OS ID, since setpriority takes 0 to mean the caller;
// ThreadEntry applies the stored priority once the ID is known.
void ApplyPriority(const ThreadRecord& record)
{
    if (record.tid != 0)
        setpriority(PRIO_PROCESS, record.tid, NiceFor(record.priority));
}

// Names the calling thread, so it must run on the record's own thread.
void ApplyName(const ThreadRecord& record)
{
    // The OS keeps at most 15 bytes; the full name stays in our table.
    char shortName[16];
    std::strncpy(shortName, record.name.c_str(), sizeof(shortName) - 1);
    shortName[sizeof(shortName) - 1] = '\0';
    pthread_setname_np(pthread_self(), shortName);
}

// The caller holds the registry's lock.
std::shared_ptr<ThreadRecord> Lookup(thread_id id)
{
    auto it = registry.find(id);
    return it == registry.end() ? nullptr : it->second;
}

void* ThreadEntry(void* arg)
{
    // This reference keeps the record and its condition alive to the end of the thread, even after
    // the table has dropped them.
    std::shared_ptr<ThreadRecord> record = *static_cast<std::shared_ptr<ThreadRecord>*>(arg);
    delete static_cast<std::shared_ptr<ThreadRecord>*>(arg);
    currentThread = record;
    {
        std::unique_lock lock(registryLock);
        record->tid = (pid_t)syscall(SYS_gettid);
        ApplyName(*record);
        ApplyPriority(*record);
        record->changed.wait(lock, [&] { return record->state != ThreadState::Suspended; });
    }
    status_t result = record->func(record->data);
    {
        std::lock_guard lock(registryLock);
        record->exitValue = result;
        record->state = ThreadState::Exited;
        unjoinedExited.push_back(record->id);
        // The 257th unjoined exit pushes out the oldest. A later wait for that thread gets
        // B_BAD_THREAD_ID, while a waiter already holding the record still gets its value.
        while (unjoinedExited.size() > MAX_UNJOINED_EXITED) {
            registry.erase(unjoinedExited.front());
            unjoinedExited.pop_front();
        }
    }
    record->changed.notify_all();
    currentThread.reset();
    return nullptr;
}

} // namespace

thread_id spawn_thread(thread_func func, const char* name, int32 priority, void* data)
{
    if (func == nullptr)
        return B_BAD_VALUE;
    auto record = std::make_shared<ThreadRecord>();
    record->func = func;
    record->data = data;
    record->name = name ? name : "unnamed thread";
    record->priority = priority;
    {
        std::lock_guard lock(registryLock);
        record->id = nextId++;
        registry[record->id] = record;
    }
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    pthread_t handle;
    // A pthread takes one raw pointer, so the reference travels in a heap copy, which ThreadEntry
    // deletes, or this function when no thread was started.
    auto* arg = new std::shared_ptr<ThreadRecord>(record);
    int error = pthread_create(&handle, &attr, ThreadEntry, arg);
    pthread_attr_destroy(&attr);
    if (error != 0) {
        delete arg;
        std::lock_guard lock(registryLock);
        registry.erase(record->id);
        return B_NO_MORE_THREADS;
    }
    return record->id;
}

status_t resume_thread(thread_id thread)
{
    std::shared_ptr<ThreadRecord> record;
    {
        std::lock_guard lock(registryLock);
        record = Lookup(thread);
        if (!record)
            return B_BAD_THREAD_ID;
        if (record->state != ThreadState::Suspended)
            return B_BAD_THREAD_STATE;
        record->state = ThreadState::Running;
    }
    record->changed.notify_all();
    return B_OK;
}

status_t wait_for_thread(thread_id thread, status_t* exitValue)
{
    std::shared_ptr<ThreadRecord> record;
    {
        std::lock_guard lock(registryLock);
        record = Lookup(thread);
        if (!record)
            return B_BAD_THREAD_ID;
    }
    // A thread that waited for itself would never see its own exit.
    if (record == currentThread)
        return B_BAD_THREAD_ID;
    // The result is ignored: a thread already running or exited is refused here, and the wait
    // below handles both.
    resume_thread(thread);
    std::unique_lock lock(registryLock);
    record->changed.wait(lock, [&] { return record->state == ThreadState::Exited; });
    if (exitValue)
        *exitValue = record->exitValue;
    // Joining uses the record up: a wait that begins after this gets B_BAD_THREAD_ID.
    registry.erase(thread);
    unjoinedExited.erase(std::remove(unjoinedExited.begin(), unjoinedExited.end(), thread), unjoinedExited.end());
    return B_OK;
}

thread_id find_thread(const char* name)
{
    // A thread's own record is set before it runs and its ID never changes: every lock asks
    // for it, so it is read without the registry's lock.
    if (name == nullptr && currentThread)
        return currentThread->id;
    std::lock_guard lock(registryLock);
    if (name == nullptr) {
        if (!currentThread) {
            // A thread the kit did not start (main, or one of a library's) gets an ID on first ask.
            currentThread = std::make_shared<ThreadRecord>();
            currentThread->id = nextId++;
            currentThread->tid = (pid_t)syscall(SYS_gettid);
            currentThread->state = ThreadState::Running;
            char osName[16] = {};
            pthread_getname_np(pthread_self(), osName, sizeof(osName));
            currentThread->name = osName;
            // Kept out of the table: such threads end without telling us.
        }
        return currentThread->id;
    }
    // The map is ordered by ID, so of several live threads with one name the lowest ID is found.
    // Suspended threads count as live.
    for (auto& [id, record] : registry)
        if (record->state != ThreadState::Exited && record->name == name)
            return id;
    return B_NAME_NOT_FOUND;
}

status_t rename_thread(thread_id thread, const char* name)
{
    if (name == nullptr)
        return B_BAD_VALUE;
    std::lock_guard lock(registryLock);
    auto record = Lookup(thread);
    if (!record)
        return B_BAD_THREAD_ID;
    record->name = name;
    // For another thread only the name in the table changes.
    if (record == currentThread)
        ApplyName(*record);
    return B_OK;
}

status_t set_thread_priority(thread_id thread, int32 priority)
{
    std::lock_guard lock(registryLock);
    auto record = Lookup(thread);
    if (!record)
        return B_BAD_THREAD_ID;
    int32 old = record->priority;
    record->priority = priority;
    ApplyPriority(*record);
    // Success gives the old priority, not B_OK.
    return old;
}

status_t get_thread_info(thread_id thread, thread_info* info)
{
    if (info == nullptr)
        return B_BAD_VALUE;
    std::lock_guard lock(registryLock);
    auto record = Lookup(thread);
    // A thread that the kit did not start is not in the table, so only the thread itself can get
    // its info, once find_thread has given it an ID.
    if (!record && currentThread && currentThread->id == thread)
        record = currentThread;
    if (!record)
        return B_BAD_THREAD_ID;
    info->thread = record->id;
    std::strncpy(info->name, record->name.c_str(), B_OS_NAME_LENGTH - 1);
    info->name[B_OS_NAME_LENGTH - 1] = '\0';
    info->priority = record->priority;
    return B_OK;
}
