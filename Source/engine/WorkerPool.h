#pragma once

// A few threads that help the calculation thread through one list of work items at a
// time. The caller hands out the items, takes its own share and returns once every item
// is done; which thread takes which item is left to chance, so items must write only
// their own results.
//
// The caller waits for the items, not for the helpers: a helper that is slow to wake, or
// that the system has put aside for another program, finds the list taken and holds
// nobody up.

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
    // The most items one list may hold.
    static constexpr int32 MAX_ITEMS = 0xffff;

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
    // Each on a cache line of its own. `generation` counts the lists, for the helpers to
    // sleep on; `claims` holds the list's number, its item count and the next item not
    // yet taken, so that taking items of a list that has since ended always fails;
    // `done` counts the items of the list that are finished.
    alignas(64) std::atomic<uint32> generation { 0 };
    alignas(64) std::atomic<uint64> claims { 0 };
    alignas(64) std::atomic<int32> done { 0 };
    std::atomic<bool> quitting { false };
    // Read only by a thread that holds a claim on the list's items.
    std::atomic<ItemFunc> itemFunc { nullptr };
    std::atomic<void*> itemContext { nullptr };
};
