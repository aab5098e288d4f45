/*
 * Exercises BLocker as a lock with an owner: nesting, exclusion between threads, timeouts, a wrong
 * Unlock and the order of waiters. Where a second thread takes part, the test learns how far it
 * has got from an atomic flag or the lock's request count before it goes on.
 */
#include "platform/support/Locker.h"

#include "support/SpinUntil.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

struct Holder {
    BLocker* locker;
    sem_id release;
    std::atomic<bool> holding { false };

    // The thread works on this object through a raw pointer, so the Holder must stay in place
    // until the thread has been joined.
    thread_id Start()
    {
        thread_id t = spawn_thread(
            [](void* data) -> int32 {
                auto* self = static_cast<Holder*>(data);
                self->locker->Lock();
                self->holding = true;
                acquire_sem(self->release);
                // Cleared before Unlock, so that whoever gets the lock next finds holding false.
                self->holding = false;
                self->locker->Unlock();
                return 0;
            },
            "holder", B_NORMAL_PRIORITY, this);
        resume_thread(t);
        return t;
    }
};

} // namespace

TEST(Locker, IsReentrantForItsOwnerAndCountsLevels)
{
    BLocker locker("reentrant");
    EXPECT_FALSE(locker.IsLocked());
    EXPECT_TRUE(locker.Lock());
    EXPECT_TRUE(locker.Lock());
    EXPECT_EQ(locker.CountLocks(), 2);
    EXPECT_EQ(locker.LockingThread(), find_thread(nullptr));
    locker.Unlock();
    EXPECT_TRUE(locker.IsLocked());
    locker.Unlock();
    EXPECT_FALSE(locker.IsLocked());
    EXPECT_EQ(locker.LockingThread(), -1);
    EXPECT_STREQ(locker.Name(), "reentrant");
}

TEST(Locker, ExcludesOtherThreadsAndTimesOut)
{
    BLocker locker("exclusive");
    Holder holder { &locker, create_sem(0, "release holder") };
    thread_id t = holder.Start();
    ASSERT_TRUE(SpinUntil([&] { return holder.holding.load(); }));

    EXPECT_FALSE(locker.IsLocked()) << "IsLocked answers for the calling thread";
    bigtime_t start = system_time();
    // Timeouts are in microseconds: 30 ms here, 5 s below once the holder has been told to let go.
    EXPECT_EQ(locker.LockWithTimeout(30000), B_TIMED_OUT);
    EXPECT_GE(system_time() - start, 30000);

    release_sem(holder.release);
    EXPECT_EQ(locker.LockWithTimeout(5000000), B_OK);
    EXPECT_FALSE(holder.holding.load());
    locker.Unlock();
    wait_for_thread(t, nullptr);
    delete_sem(holder.release);
}

TEST(Locker, UnlockByAStrangerIsReportedAndIgnored)
{
    BLocker locker("strict");
    std::string report;
    debugger_hook old = set_debugger_hook([&](const std::string& m) { report = m; });
    locker.Unlock();
    // The hook captures report by reference, so the old hook goes back before report is destroyed.
    set_debugger_hook(old);
    EXPECT_FALSE(report.empty());
    EXPECT_EQ(locker.CountLocks(), 0);
}

TEST(Locker, HandsTheLockToWaitersInTurn)
{
    // A thread that releases the lock and asks for it again at once must queue behind a
    // thread already waiting, or a thread that loops (the calculation thread) starves it.
    BLocker locker("fair");
    std::atomic<bool> got { false };
    struct Waiting {
        BLocker* locker;
        std::atomic<bool>* got;
    } waiting { &locker, &got };
    locker.Lock();
    thread_id t = spawn_thread(
        [](void* data) -> int32 {
            auto* w = static_cast<Waiting*>(data);
            w->locker->Lock();
            *w->got = true;
            w->locker->Unlock();
            return 0;
        },
        "waiter", B_NORMAL_PRIORITY, &waiting);
    resume_thread(t);
    // The count includes the owner: one request from this thread, one from the waiter. Without
    // this wait, the next two calls could be over before the waiter had asked.
    ASSERT_TRUE(SpinUntil([&] { return locker.CountLockRequests() == 2; }));
    locker.Unlock();
    // Must block until the waiter has locked, set got and unlocked.
    locker.Lock();
    EXPECT_TRUE(got.load()) << "the lock went back to the thread that let it go";
    locker.Unlock();
    wait_for_thread(t, nullptr);
    EXPECT_EQ(locker.CountLockRequests(), 0);
}
