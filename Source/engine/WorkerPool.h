#pragma once

// A few threads that help the calculation thread through one list of work items at a
// time. The caller deals out the items, takes its own share and returns once every item
// is done; a thread that is done with its own takes others' that are still waiting, so
// which thread runs an item is not certain, and items must write only their own results.
//
// The caller waits for the items, not for the helpers: a helper that is slow to wake, or
// that the system has put aside for another program, finds its items taken and holds
// nobody up.

#include "platform/kernel/OS.h"

#include <atomic>
#include <memory>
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

    // Runs work(item, seat) for every item in [0, items) and waits for all of them. The
    // seat, 0 for the caller and 1 ... CountThreads() − 1 for the helpers, tells which
    // thread runs the item. Item k is dealt to seat k modulo the threads: each thread
    // takes its own items first and then those that others have not yet taken. Lists of
    // the same length give a thread the same items again, whose data its cache still
    // holds, and the threads do not all meet at one counter as a list starts.
    template <class Work>
    void Run(int32 items, Work& work)
    {
        RunItems(items, &Call<Work>, &work);
    }

private:
    using ItemFunc = void (*)(void* context, int32 item, int32 seat);
    template <class Work>
    static void Call(void* context, int32 item, int32 seat)
    {
        (*static_cast<Work*>(context))(item, seat);
    }

    // The items of one seat, item h + n·hands for its hand h. `claims` holds the list's
    // number, the hand's item count and its next n not yet taken, so that taking items of
    // a list that has since ended always fails. Each hand on a cache line of its own.
    struct alignas(64) Hand {
        std::atomic<uint64> claims { 0 };
    };
    struct Helper {
        WorkerPool* pool;
        int32 seat;
    };

    void RunItems(int32 items, ItemFunc func, void* context);
    static int32 WorkerEntry(void* data);
    void WorkerLoop(int32 seat);
    void TakeItems(int32 seat);
    void TakeFrom(int32 hand, uint32 list, int32 items, int32 seat);

    std::vector<thread_id> workers;
    std::vector<Helper> helpers;
    std::unique_ptr<Hand[]> hands;
    // Each on a cache line of its own. `generation` counts the lists, for the helpers to
    // sleep on; `done` counts the items of the list that are finished.
    alignas(64) std::atomic<uint32> generation { 0 };
    alignas(64) std::atomic<int32> done { 0 };
    std::atomic<bool> quitting { false };
    // Written before the list's number is published; read only by a thread that holds a
    // claim on the list's items, or that has seen its number.
    std::atomic<ItemFunc> itemFunc { nullptr };
    std::atomic<void*> itemContext { nullptr };
    std::atomic<int32> itemCount { 0 };
};
