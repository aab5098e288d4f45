#pragma once

// Independent pieces of one large job, such as the epochs of a document, run on a few
// helper threads and the caller's own. A task may add more tasks as it runs: reading a
// message finds its large nested ones only as it goes. Tasks must touch only what is
// theirs; which thread runs which is left to chance.

#include "platform/support/SupportDefs.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>

class TaskGroup {
public:
    using Task = std::function<void()>;

    TaskGroup() = default;
    TaskGroup(const TaskGroup&) = delete;
    TaskGroup& operator=(const TaskGroup&) = delete;

    // From any thread, before Run or from a task while it runs.
    void Add(Task task);
    // Runs every task, those added meanwhile too, on at most `threads` threads, the
    // caller's included, and returns once all are done. Helpers that cannot be started
    // are done without. Should a task throw (std::bad_alloc), the first exception is
    // thrown here once the others are done.
    void Run(int32 threads = CountUsableCPUs());

    // The processors this process may run on.
    static int32 CountUsableCPUs();
    static constexpr int32 MAX_THREADS = 64;

private:
    static int32 HelperEntry(void* group);
    // Runs tasks until none is left or running.
    void Work();

    std::mutex lock;
    std::condition_variable changed;
    std::deque<Task> waiting;
    int32 running = 0;
    std::exception_ptr thrown;
};
