#pragma once

// A few threads that help the calculation thread through one list of work items at a
// time. The caller hands out the items, takes its own share and returns once every item
// is done; which thread takes which item is left to chance, so items must write only
// their own results.

#include "platform/kernel/OS.h"

#include <atomic>
#include <vector>

class WorkerPool {
public:
    // A pool of `threads` threads, the caller included. Threads that cannot be spawned
    // are done without.
    explicit WorkerPool(int32 threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int32 CountThreads() const { return int32(workers.size()) + 1; }

    // Runs work(item) for every item in [0, items) and waits for all of them.
    template <class Work>
    void Run(int32 items, Work& work)
    {
        RunItems(
            items, [](void* context, int32 item) { (*static_cast<Work*>(context))(item); }, &work);
    }

private:
    using ItemFunc = void (*)(void* context, int32 item);

    void RunItems(int32 items, ItemFunc func, void* context);
    static int32 WorkerEntry(void* data);
    void WorkerLoop();
    void TakeItems();

    std::vector<thread_id> workers;
    // Each on a cache line of its own: the helpers watch the first while they take items
    // from the second.
    alignas(64) std::atomic<uint32> generation { 0 };
    alignas(64) std::atomic<int32> nextItem { 0 };
    alignas(64) std::atomic<int32> busy { 0 };
    std::atomic<bool> quitting { false };
    int32 itemCount = 0;
    ItemFunc itemFunc = nullptr;
    void* itemContext = nullptr;
};
