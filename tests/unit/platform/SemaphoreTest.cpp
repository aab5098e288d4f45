/*
 * Checks the counting semaphores of the kernel layer: their counts, argument checks, time-outs,
 * queue order, deletion and use under contention. The count also shows who is waiting, since
 * blocked requests are subtracted from it. Count reads it, and the tests poll it to learn that an
 * Acquirer thread is really queued before they go on. Acquirer and the shared data live on the
 * stack of the test, so each test joins its threads before returning.
 */
#include "platform/kernel/OS.h"

#include "support/SpinUntil.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

int32 Count(sem_id sem)
{
    int32 count = 0;
    EXPECT_EQ(get_sem_count(sem, &count), B_OK);
    return count;
}

// Runs one blocking acquire in a thread of its own and keeps its status. While result is still 1,
// the acquire has not returned. The thread works on this object through a raw pointer, so the
// object must outlive it.
struct Acquirer {
    sem_id sem;
    int32 count;
    std::atomic<status_t> result { 1 };

    thread_id Start()
    {
        thread_id t = spawn_thread(
            [](void* data) -> int32 {
                auto* self = static_cast<Acquirer*>(data);
                self->result = acquire_sem_etc(self->sem, self->count, 0, 0);
                return 0;
            },
            "acquirer", B_NORMAL_PRIORITY, this);
        resume_thread(t);
        return t;
    }
};

} // namespace

TEST(Semaphore, CountsUnitsInAndOut)
{
    sem_id sem = create_sem(2, "counting");
    ASSERT_GT(sem, 0);
    EXPECT_EQ(acquire_sem(sem), B_OK);
    EXPECT_EQ(acquire_sem(sem), B_OK);
    EXPECT_EQ(Count(sem), 0);
    // A time-out of zero never waits: with no unit free it gives B_WOULD_BLOCK, not the
    // B_TIMED_OUT of a wait that ran out.
    EXPECT_EQ(acquire_sem_etc(sem, 1, B_RELATIVE_TIMEOUT, 0), B_WOULD_BLOCK);
    // Releasing may raise the count above its initial value: from 0 to 3 here, although the
    // semaphore began with 2.
    EXPECT_EQ(release_sem_etc(sem, 3, B_DO_NOT_RESCHEDULE), B_OK);
    EXPECT_EQ(acquire_sem_etc(sem, 3, 0, 0), B_OK);
    EXPECT_EQ(Count(sem), 0);
    sem_info info;
    ASSERT_EQ(get_sem_info(sem, &info), B_OK);
    EXPECT_STREQ(info.name, "counting");
    EXPECT_EQ(delete_sem(sem), B_OK);
    EXPECT_EQ(acquire_sem(sem), B_BAD_SEM_ID);
    EXPECT_EQ(release_sem(sem), B_BAD_SEM_ID);
    EXPECT_EQ(delete_sem(sem), B_BAD_SEM_ID);
}

TEST(Semaphore, RejectsBadArguments)
{
    EXPECT_EQ(create_sem(-1, "negative"), B_BAD_VALUE);
    sem_id sem = create_sem(0, "bad counts");
    EXPECT_EQ(acquire_sem_etc(sem, 0, 0, 0), B_BAD_VALUE);
    EXPECT_EQ(release_sem_etc(sem, 0, 0), B_BAD_VALUE);
    delete_sem(sem);
}

TEST(Semaphore, TimesOutAfterTheRelativeTimeout)
{
    sem_id sem = create_sem(0, "time-out");
    bigtime_t start = system_time();
    // The time-out is in microseconds, so this waits for 50 ms. While it waits the count is -1,
    // and giving up must restore it to 0.
    EXPECT_EQ(acquire_sem_etc(sem, 1, B_RELATIVE_TIMEOUT, 50000), B_TIMED_OUT);
    EXPECT_GE(system_time() - start, 50000);
    EXPECT_EQ(Count(sem), 0) << "a waiter that timed out leaves no debt";
    delete_sem(sem);
}

TEST(Semaphore, WaitersAreServedInOrderAndCountedNegative)
{
    sem_id sem = create_sem(0, "fifo");
    Acquirer big { sem, 3 };
    Acquirer small { sem, 1 };
    thread_id t1 = big.Start();
    // A count of 0 - 3 = -3 proves that the larger request is queued, which fixes its place before
    // the smaller one starts. The second then brings the count to -3 - 1 = -4.
    ASSERT_TRUE(SpinUntil([&] { return Count(sem) == -3; }));
    thread_id t2 = small.Start();
    ASSERT_TRUE(SpinUntil([&] { return Count(sem) == -4; }));

    // One unit must not jump the queue past the larger request in front.
    release_sem(sem);
    // Gives a wrongly woken thread 20 ms to store its result. The released unit alone cannot
    // satisfy the request for 3 at the head of the queue.
    snooze(20000);
    EXPECT_EQ(small.result.load(), 1);
    EXPECT_EQ(big.result.load(), 1);
    // With the earlier unit, 4 have been released, exactly the 3 + 1 requested, so both threads
    // finish and the count ends at 0.
    release_sem_etc(sem, 3, 0);
    wait_for_thread(t1, nullptr);
    wait_for_thread(t2, nullptr);
    EXPECT_EQ(big.result.load(), B_OK);
    EXPECT_EQ(small.result.load(), B_OK);
    EXPECT_EQ(Count(sem), 0);
    delete_sem(sem);
}

TEST(Semaphore, DeletingWakesWaitersWithAnError)
{
    sem_id sem = create_sem(0, "doomed");
    Acquirer a { sem, 1 };
    Acquirer b { sem, 2 };
    thread_id t1 = a.Start();
    thread_id t2 = b.Start();
    // Either thread may queue first; the sum of 1 + 2 units is -3 in both orders.
    ASSERT_TRUE(SpinUntil([&] { return Count(sem) == -3; }));
    EXPECT_EQ(delete_sem(sem), B_OK);
    wait_for_thread(t1, nullptr);
    wait_for_thread(t2, nullptr);
    EXPECT_EQ(a.result.load(), B_BAD_SEM_ID);
    EXPECT_EQ(b.result.load(), B_BAD_SEM_ID);
}

TEST(Semaphore, HandsOffBetweenThreadsUnderContention)
{
    // A producer and a consumer trade 10,000 units through two semaphores.
    struct Shared {
        sem_id full;
        sem_id empty;
        int32 produced = 0;
        // The counters are plain integers because the semaphores guard them. "empty" starts at 1
        // and "full" at 0, so the producer goes first and the two then strictly alternate.
        int32 consumed = 0;
    } shared { create_sem(0, "full"), create_sem(1, "empty") };
    auto producer = [](void* data) -> int32 {
        auto* s = static_cast<Shared*>(data);
        for (int i = 0; i < 10000; i++) {
            acquire_sem(s->empty);
            s->produced++;
            release_sem(s->full);
        }
        return 0;
    };
    auto consumer = [](void* data) -> int32 {
        auto* s = static_cast<Shared*>(data);
        for (int i = 0; i < 10000; i++) {
            acquire_sem(s->full);
            // Copies the latest value instead of counting, so a final 10000 means that the
            // consumer saw the last write of the producer.
            s->consumed = s->produced;
            release_sem(s->empty);
        }
        return 0;
    };
    thread_id p = spawn_thread(producer, "producer", B_NORMAL_PRIORITY, &shared);
    thread_id c = spawn_thread(consumer, "consumer", B_NORMAL_PRIORITY, &shared);
    resume_thread(p);
    resume_thread(c);
    wait_for_thread(p, nullptr);
    wait_for_thread(c, nullptr);
    EXPECT_EQ(shared.consumed, 10000);
    delete_sem(shared.full);
    delete_sem(shared.empty);
}
