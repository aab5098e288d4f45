/*
 * Drains one shared queue of tasks with several threads, the caller's among them. Run starts
 * helpers that enter the same Work loop as the caller, joins them, and then rethrows the first
 * exception that a task threw. The lock guards the queue, the running count and that exception,
 * and is released while a task runs.
 */
#include "platform/kernel/TaskGroup.h"

#include "platform/kernel/OS.h"

#include <algorithm>
#include <sched.h>
#include <utility>
#include <vector>

int32 TaskGroup::CountUsableCPUs()
{
    cpu_set_t usable;
    if (sched_getaffinity(0, sizeof usable, &usable) != 0)
        return 1;
    return std::max(1, CPU_COUNT(&usable));
}

void TaskGroup::Add(Task task)
{
    {
        std::lock_guard guard(lock);
        waiting.push_back(std::move(task));
    }
    changed.notify_one();
}

void TaskGroup::Run(int32 threads)
{
    std::vector<thread_id> helpers;
    bool queued = false;
    {
        std::lock_guard guard(lock);
        queued = !waiting.empty();
    }
    // The caller counts as one thread, so four threads mean three helpers.
    for (int32 i = 1; queued && i < std::min(threads, MAX_THREADS); i++) {
        thread_id helper = spawn_thread(&HelperEntry, "Task Helper", B_NORMAL_PRIORITY, this);
        if (helper < 0)
            break;
        resume_thread(helper);
        helpers.push_back(helper);
    }
    Work();
    for (thread_id helper : helpers)
        wait_for_thread(helper, nullptr);
    if (thrown)
        std::rethrow_exception(std::exchange(thrown, nullptr));
}

int32 TaskGroup::HelperEntry(void* group)
{
    static_cast<TaskGroup*>(group)->Work();
    return 0;
}

void TaskGroup::Work()
{
    std::unique_lock guard(lock);
    for (;;) {
        // An empty queue is not the end while a task runs, since that task may still add more.
        changed.wait(guard, [this] { return !waiting.empty() || running == 0; });
        if (waiting.empty())
            break;
        Task task = std::move(waiting.front());
        waiting.pop_front();
        running++;
        guard.unlock();
        try {
            task();
        } catch (...) {
            std::lock_guard caught(lock);
            if (!thrown)
                thrown = std::current_exception();
        }
        // What the task captured is destroyed outside the lock, while the task still counts as
        // running.
        task = nullptr;
        guard.lock();
        if (--running == 0 && waiting.empty())
            changed.notify_all();
    }
}
