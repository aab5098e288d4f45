/*
 * Checks the lock that portals share over an epoch tree, and the benaphore, a counter in front of
 * a semaphore. The portal tests record debugger messages through a hook to see nested locking
 * reported, and use a second thread to see a writer keep a reader out. The benaphore tests follow
 * the count: an acquire subtracts units and waits if the count falls below zero, and a release
 * adds one.
 */
#include "support/SpinUntil.h"

#include "model/Benaphore.h"
#include "model/Epoch.h"
#include "model/EpochPortal.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// Collects what is reported to the debugger while it lives.
class DebuggerReports {
public:
    // Keeps the previous hook and puts it back in the destructor. The hook captures this, so the
    // object must outlive every report made while it is installed; tests declare it first for that
    // reason.
    DebuggerReports()
    {
        old = set_debugger_hook([this](const std::string& message) {
            std::lock_guard lock(guard);
            reports.push_back(message);
        });
    }
    ~DebuggerReports() { set_debugger_hook(old); }

    // Returns a copy made under the guard, so the caller can compare it while other threads still
    // report.
    std::vector<std::string> Reports()
    {
        std::lock_guard lock(guard);
        return reports;
    }

private:
    std::mutex guard;
    std::vector<std::string> reports;
    debugger_hook old;
};

} // namespace

TEST(EpochLock, ReportsANestedLockAndDoesNotBlock)
{
    DebuggerReports debugger;
    Epoch container;
    EpochPortal portal(nullptr, &container);
    ASSERT_TRUE(portal.ReadLock());
    EXPECT_TRUE(debugger.Reports().empty());
    ASSERT_TRUE(portal.ReadLock());
    ASSERT_TRUE(portal.WriteLock());
    EXPECT_EQ(debugger.Reports(),
        (std::vector<std::string> { "Attempted nested ReadLock().", "Attempted nested WriteLock()." }));
    // Nested locks succeed and are counted, so each of the three needs its own unlock, in reverse
    // order.
    portal.WriteUnlock();
    portal.ReadUnlock();
    portal.ReadUnlock();

    ASSERT_TRUE(portal.WriteLock());
    portal.WriteUnlock();
    EXPECT_EQ(debugger.Reports().size(), 2u) << "a lock taken after the last unlock nests nothing";
}

TEST(EpochLock, ExcludesOtherThreads)
{
    Epoch container;
    EpochPortal portal(nullptr, &container);
    // A copy has the same subject and therefore the same lock, while the thread gets a portal of
    // its own.
    EpochPortal other(portal);
    ASSERT_TRUE(portal.WriteLock());
    std::atomic<bool> locked = false;
    std::thread thread([&] {
        if (other.ReadLock()) {
            locked = true;
            other.ReadUnlock();
        }
    });
    snooze(20000);
    EXPECT_FALSE(locked) << "the other thread waits";
    // Must come before join: the thread waits for this lock and could not finish otherwise.
    portal.WriteUnlock();
    thread.join();
    EXPECT_TRUE(locked);
}

TEST(Benaphore, BlocksUntilAnotherThreadReleases)
{
    Benaphore* ben = create_ben(0, "Read Ok");
    ASSERT_NE(ben, nullptr);
    std::atomic<bool> passed = false;
    std::thread waiter([&] {
        EXPECT_EQ(acquire_ben(ben), B_OK);
        passed = true;
    });
    // The count drops from 0 to -1 once the waiter has asked for its unit, so the release below
    // meets a real waiter.
    EXPECT_TRUE(SpinUntil([&] { return atomic_get(&ben->count) == -1; }));
    snooze(10000);
    EXPECT_FALSE(passed);
    EXPECT_EQ(release_ben(ben), B_OK);
    waiter.join();
    EXPECT_TRUE(passed);
    EXPECT_EQ(ben->count, 0);
    EXPECT_EQ(delete_ben(ben), B_OK);
}

TEST(Benaphore, ReleasesWithoutAWaiterLetLaterAcquiresPass)
{
    Benaphore* ben = create_ben(0, "Write Ok");
    // Both units go into the count, 0 to 2, and the two acquires below take them with a timeout of
    // 0, without waiting.
    release_ben(ben);
    release_ben(ben);
    int32 semCount = -1;
    get_sem_count(ben->semaphore, &semCount);
    EXPECT_EQ(semCount, 0) << "no contention, no semaphore";
    EXPECT_EQ(acquire_ben(ben, 1, B_RELATIVE_TIMEOUT, 0), B_OK);
    EXPECT_EQ(acquire_ben(ben, 1, B_RELATIVE_TIMEOUT, 0), B_OK);
    EXPECT_NE(acquire_ben(ben, 1, B_RELATIVE_TIMEOUT, 1000), B_OK) << "a third acquire waits";
    delete_ben(ben);
}

TEST(Benaphore, WaitsOnlyForTheUnitsThatWereNotFree)
{
    Benaphore* ben = create_ben(1, "Iterate Ok");
    std::atomic<bool> passed = false;
    std::thread waiter([&] {
        EXPECT_EQ(acquire_ben(ben, 3), B_OK);
        passed = true;
    });
    // One free unit minus three requested gives -2: two units are still owed, and each release
    // pays one of them.
    EXPECT_TRUE(SpinUntil([&] { return atomic_get(&ben->count) == -2; }));
    release_ben(ben);
    snooze(10000);
    EXPECT_FALSE(passed) << "one of the two missing units came";
    release_ben(ben);
    waiter.join();
    EXPECT_TRUE(passed);
    EXPECT_EQ(ben->count, 0);
    delete_ben(ben);
}

TEST(Benaphore, ExcludesUnderContention)
{
    // Made with one free unit, a benaphore is a lock.
    Benaphore* ben = create_ben(1, "Until Calculator Waiting");
    constexpr int threads = 8;
    constexpr int rounds = 20000;
    long counter = 0;
    int32 inside = 0;
    std::atomic<bool> overlapped = false;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; t++)
        workers.emplace_back([&] {
            for (int i = 0; i < rounds; i++) {
                ASSERT_EQ(acquire_ben(ben), B_OK);
                // atomic_add returns the value before the addition, so anything but 0 means
                // another thread is inside as well.
                if (atomic_add(&inside, 1) != 0)
                    overlapped = true;
                // A plain long on purpose of the check: without exclusion, additions would be lost
                // and the sum would miss 8 * 20000 = 160000.
                counter++;
                atomic_add(&inside, -1);
                release_ben(ben);
            }
        });
    for (std::thread& worker : workers)
        worker.join();
    EXPECT_FALSE(overlapped);
    EXPECT_EQ(counter, (long)threads * rounds);
    EXPECT_EQ(ben->count, 1);
    delete_ben(ben);
}
