#include "engine/WorkerPool.h"

namespace {

// Steps of one step come a few microseconds apart: a helper first watches for the next
// list for a while before it sleeps.
constexpr int32 SPIN_ROUNDS = 20000;

inline void Relax()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

template <class T>
void SpinThenWait(const std::atomic<T>& value, T old)
{
    for (int32 round = 0; round < SPIN_ROUNDS; round++) {
        if (value.load(std::memory_order_acquire) != old)
            return;
        Relax();
    }
    value.wait(old, std::memory_order_acquire);
}

} // namespace

WorkerPool::WorkerPool(int32 threads)
{
    for (int32 k = 1; k < threads; k++) {
        thread_id thread = spawn_thread(&WorkerEntry, "Calculation Helper", B_LOW_PRIORITY, this);
        if (thread < 0)
            break;
        workers.push_back(thread);
        resume_thread(thread);
    }
}

WorkerPool::~WorkerPool()
{
    quitting.store(true, std::memory_order_release);
    generation.fetch_add(1, std::memory_order_release);
    generation.notify_all();
    for (thread_id thread : workers) {
        status_t result;
        wait_for_thread(thread, &result);
    }
}

int32 WorkerPool::WorkerEntry(void* data)
{
    static_cast<WorkerPool*>(data)->WorkerLoop();
    return 0;
}

void WorkerPool::WorkerLoop()
{
    uint32 seen = 0;
    for (;;) {
        SpinThenWait(generation, seen);
        seen = generation.load(std::memory_order_acquire);
        if (quitting.load(std::memory_order_acquire))
            return;
        TakeItems();
        if (busy.fetch_sub(1, std::memory_order_acq_rel) == 1)
            busy.notify_one();
    }
}

void WorkerPool::TakeItems()
{
    // Each helping is a share of what is left: large ones first, so that the threads
    // seldom meet at the counter, and single items at the end, so that they finish
    // together.
    int32 share = 2 * CountThreads();
    int32 first = nextItem.load(std::memory_order_relaxed);
    for (;;) {
        if (first >= itemCount)
            return;
        int32 take = (itemCount - first) / share;
        take = take > 1 ? take : 1;
        if (!nextItem.compare_exchange_weak(first, first + take, std::memory_order_relaxed))
            continue;
        for (int32 item = first; item < first + take; item++)
            itemFunc(itemContext, item);
        first = nextItem.load(std::memory_order_relaxed);
    }
}

void WorkerPool::RunItems(int32 items, ItemFunc func, void* context)
{
    itemCount = items;
    itemFunc = func;
    itemContext = context;
    nextItem.store(0, std::memory_order_relaxed);
    busy.store(int32(workers.size()), std::memory_order_relaxed);
    generation.fetch_add(1, std::memory_order_release);
    generation.notify_all();
    TakeItems();
    for (int32 left; (left = busy.load(std::memory_order_acquire)) != 0;)
        SpinThenWait(busy, left);
}
