#include "engine/WorkerPool.h"

#include <algorithm>
#include <thread>

namespace {

// Steps come a few microseconds apart: a thread first watches for what it waits for a
// while before it sleeps, and lets other threads of the processor run now and then, so
// that its watching never keeps a busy helper off its core.
constexpr int32 SPIN_ROUNDS = 20000;
constexpr int32 ROUNDS_BETWEEN_YIELDS = 256;

inline void Relax(int32 round)
{
    if (round % ROUNDS_BETWEEN_YIELDS == ROUNDS_BETWEEN_YIELDS - 1) {
        std::this_thread::yield();
        return;
    }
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
        Relax(round);
    }
    value.wait(old, std::memory_order_acquire);
}

constexpr uint64 ClaimWord(uint32 list, int32 items, int32 next)
{
    return uint64(list) << 32 | uint64(items) << 16 | uint64(next);
}

constexpr uint32 ClaimList(uint64 word)
{
    return uint32(word >> 32);
}

constexpr int32 ClaimItems(uint64 word)
{
    return int32((word >> 16) & 0xffff);
}

constexpr int32 ClaimNext(uint64 word)
{
    return int32(word & 0xffff);
}

} // namespace

WorkerPool::WorkerPool(int32 threads)
    : helpers(size_t(std::max(threads - 1, 0)))
    , hands(new Hand[size_t(std::max(threads, 1))])
{
    for (int32 k = 1; k < threads; k++) {
        Helper* helper = &helpers[size_t(k - 1)];
        *helper = { this, k };
        thread_id thread = spawn_thread(&WorkerEntry, "Calculation Helper", B_LOW_PRIORITY, helper);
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
    Helper* helper = static_cast<Helper*>(data);
    helper->pool->WorkerLoop(helper->seat);
    return 0;
}

void WorkerPool::WorkerLoop(int32 seat)
{
    uint32 seen = 0;
    for (;;) {
        SpinThenWait(generation, seen);
        seen = generation.load(std::memory_order_acquire);
        if (quitting.load(std::memory_order_acquire))
            return;
        TakeItems(seat);
    }
}

void WorkerPool::TakeItems(int32 seat)
{
    // The list's size may already be that of a later list than this number; but a later
    // list starts only when every item of this one is taken, so that every claim checked
    // against this number then fails.
    uint32 list = generation.load(std::memory_order_acquire);
    int32 items = itemCount.load(std::memory_order_relaxed);
    int32 seats = CountThreads();
    for (int32 k = 0; k < seats; k++)
        TakeFrom((seat + k) % seats, list, items, seat);
}

void WorkerPool::TakeFrom(int32 hand, uint32 list, int32 items, int32 seat)
{
    // One item at a time: a thread that the system puts aside holds up only the item it
    // is working on, and an item is long enough that the threads seldom meet at a
    // counter.
    std::atomic<uint64>& claims = hands[size_t(hand)].claims;
    uint64 word = claims.load(std::memory_order_acquire);
    for (;;) {
        if (ClaimList(word) != list || ClaimNext(word) >= ClaimItems(word))
            return;
        if (!claims.compare_exchange_weak(word, word + 1, std::memory_order_acquire))
            continue;
        // The list cannot end, nor its function change, before the claimed item is done.
        int32 item = hand + ClaimNext(word) * CountThreads();
        itemFunc.load(std::memory_order_relaxed)(itemContext.load(std::memory_order_relaxed), item, seat);
        if (done.fetch_add(1, std::memory_order_acq_rel) + 1 == items)
            done.notify_one();
        word = claims.load(std::memory_order_acquire);
    }
}

void WorkerPool::RunItems(int32 items, ItemFunc func, void* context)
{
    if (items <= 0)
        return;
    if (items > MAX_ITEMS)
        debugger("WorkerPool: too many items in one list");
    itemFunc.store(func, std::memory_order_relaxed);
    itemContext.store(context, std::memory_order_relaxed);
    itemCount.store(items, std::memory_order_relaxed);
    done.store(0, std::memory_order_relaxed);
    uint32 list = generation.load(std::memory_order_relaxed) + 1;
    int32 seats = CountThreads();
    for (int32 hand = 0; hand < seats; hand++) {
        int32 count = (items - hand + seats - 1) / seats;
        hands[size_t(hand)].claims.store(ClaimWord(list, count, 0), std::memory_order_relaxed);
    }
    generation.store(list, std::memory_order_release);
    generation.notify_all();
    TakeItems(0);
    for (int32 finished; (finished = done.load(std::memory_order_acquire)) != items;)
        SpinThenWait(done, finished);
}
