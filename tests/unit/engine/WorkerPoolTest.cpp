// The pool that runs the pair passes: every item of every list once, and each seat always
// the same thread (the pair passes keep a thread's distances by its seat).

#include "engine/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace {

TEST(WorkerPool, EveryItemRunsOnceAndEachSeatIsOneThread)
{
    constexpr int32 LISTS = 50;
    for (int32 threads : { 1, 4, 16 }) {
        WorkerPool pool(threads);
        std::mutex lock;
        // The map outlives the loop over item counts, so a seat must keep its thread across all
        // 250 lists that one pool runs, not just within one list.
        std::map<int32, std::thread::id> threadOfSeat;
        for (int32 items : { 1, 3, 17, 136, 1000 }) {
            std::vector<std::atomic<int32>> runs(static_cast<size_t>(items));
            std::atomic<int32> badSeats { 0 };
            auto work = [&](int32 item, int32 seat) {
                runs[size_t(item)]++;
                if (seat < 0 || seat >= pool.CountThreads()) {
                    badSeats++;
                    return;
                }
                std::lock_guard guard(lock);
                // emplace leaves an existing entry alone, so the first thread seen in a seat stays
                // the one that later items are compared with.
                auto [at, added] = threadOfSeat.emplace(seat, std::this_thread::get_id());
                if (!added && at->second != std::this_thread::get_id())
                    badSeats++;
            };
            // The counts are not reset between lists, so each item must end at 50.
            for (int32 list = 0; list < LISTS; list++)
                pool.Run(items, work);
            SCOPED_TRACE(testing::Message() << threads << " threads, " << items << " items");
            EXPECT_EQ(badSeats.load(), 0);
            for (int32 item = 0; item < items; item++)
                ASSERT_EQ(runs[size_t(item)].load(), LISTS) << "item " << item;
        }
        // Seat 0 belongs to the thread that calls Run. Had that seat never run an item, operator[]
        // would insert an empty id, which matches no running thread, and this would fail.
        EXPECT_EQ(threadOfSeat[0], std::this_thread::get_id());
    }
}

TEST(WorkerPool, AloneTheCallerRunsTheItemsInOrder)
{
    WorkerPool pool(1);
    ASSERT_EQ(pool.CountThreads(), 1);
    std::vector<int32> order;
    auto work = [&](int32 item, int32 seat) {
        EXPECT_EQ(seat, 0);
        // No lock is needed here, as the only seat is the calling thread's.
        order.push_back(item);
    };
    pool.Run(5, work);
    pool.Run(3, work);
    EXPECT_EQ(order, (std::vector<int32> { 0, 1, 2, 3, 4, 0, 1, 2 }));
}

} // namespace
